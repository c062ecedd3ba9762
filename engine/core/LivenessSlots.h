#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Storage for the liveness blocks of objects (the block with its shared counts): slots of
// one size, taken from chunks of many slots and handed back to a free list. A scene makes
// objects by the thousand (the pools fill on their first frame), and each block would
// otherwise be a heap allocation of its own. Chunks are kept for reuse, never given back.
// Main thread only, like the rest of the engine.
namespace liveness_slots {
inline constexpr std::size_t kSize = 24;
inline constexpr std::size_t kAlign = alignof(void*);
void* Take();
void Give(void* slot) noexcept;
}  // namespace liveness_slots

// The allocator an object gives allocate_shared for its liveness block: a slot when the
// block fits one, the heap otherwise (a library whose control block is larger).
template <class T>
struct LivenessAllocator {
  using value_type = T;

  LivenessAllocator() = default;
  template <class U>
  LivenessAllocator(const LivenessAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1 && kFits) return static_cast<T*>(liveness_slots::Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1 && kFits) {
      liveness_slots::Give(p);
    } else {
      std::allocator<T>().deallocate(p, n);
    }
  }

  template <class U>
  bool operator==(const LivenessAllocator<U>&) const noexcept { return true; }

 private:
  static constexpr bool kFits = sizeof(T) <= liveness_slots::kSize && alignof(T) <= liveness_slots::kAlign;
};

}  // namespace engine
