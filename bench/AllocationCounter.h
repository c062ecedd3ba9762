#pragma once
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Counts heap allocations of the whole program, so a benchmark can report allocations per
// iteration. Include in exactly one translation unit of a benchmark program.
namespace bench {
inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace bench

// The replacement operators pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The standard library also allocates through the nothrow form (std::stable_sort's buffer),
// which must pair with the same free, or the address sanitizer reports a mismatch.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
