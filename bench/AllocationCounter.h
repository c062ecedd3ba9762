#pragma once
// Counts every heap allocation of the whole program, so that a benchmark can report
// allocations per iteration and the counted-allocation test can expect none: malloc,
// calloc, realloc and the aligned forms, and through them every form of operator new (the
// standard library's operators allocate with malloc and aligned_alloc). Include in exactly
// one translation unit of a program.
//
// The C allocator's entry points are replaced by ones that count and hand the call on to the
// C library's own allocator; free stays the C library's. Under the address sanitizer, which
// keeps an allocator of its own, its allocation hook counts instead.
#include <atomic>
#include <cerrno>
#include <cstddef>

namespace bench {

inline std::atomic<std::size_t> g_allocations{0};
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
inline void CountAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }

}  // namespace bench

#if defined(__SANITIZE_ADDRESS__)
#define BOILERWORKS_COUNT_BY_SANITIZER_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOILERWORKS_COUNT_BY_SANITIZER_HOOK 1
#endif
#endif

#ifdef BOILERWORKS_COUNT_BY_SANITIZER_HOOK

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace bench::detail {
inline void OnSanitizerMalloc(const volatile void*, std::size_t) { CountAllocation(); }
inline void OnSanitizerFree(const volatile void*) {}
inline const int kSanitizerHook = __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree);
}  // namespace bench::detail

#else

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) noexcept {
  bench::CountAllocation();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
  bench::CountAllocation();
  return __libc_calloc(count, size);
}
// Growing or moving a block may allocate; only a resize to nothing is a plain free.
void* realloc(void* p, std::size_t size) noexcept {
  if (!p || size) bench::CountAllocation();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
  bench::CountAllocation();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  bench::CountAllocation();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  bench::CountAllocation();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(std::size_t size) noexcept {
  bench::CountAllocation();
  return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
  bench::CountAllocation();
  return __libc_pvalloc(size);
}
}

#endif
