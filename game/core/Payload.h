#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Node.h"
#include "engine/math/Math.h"

// One boxed value of a payload: a boolean, a 32-bit integer, a 32-bit float, a 3-vector
// or a reference to a node or a component.
using PayloadValue = std::variant<bool, std::int32_t, float, engine::Vector3, engine::Ref<engine::Object>>;

// The ordered, immutable array of boxed values an event channel delivers. Values are
// copied in when the payload is made; every hearer of one raise shares the same array.
// The payload with no slots is one shared empty array. Reading a slot as another kind
// than it holds is a fault of the raiser, caught by an assertion in debug builds.
class Payload {
 public:
  static constexpr std::size_t kMaxSlots = 4;

  Payload();  // the shared empty payload

  template <class... Values>
  static Payload Of(Values&&... values) {
    static_assert(sizeof...(Values) <= kMaxSlots, "a payload has at most four slots");
    auto data = std::allocate_shared<Data>(RecyclingAllocator<Data>());
    data->count = sizeof...(Values);
    std::size_t i = 0;
    ((data->slots[i++] = Box(std::forward<Values>(values))), ...);
    return Payload(std::move(data));
  }

  std::size_t size() const { return data_->count; }
  bool GetBool(std::size_t slot) const { return Unbox<bool>(slot); }
  std::int32_t GetInt(std::size_t slot) const { return Unbox<std::int32_t>(slot); }
  float GetFloat(std::size_t slot) const { return Unbox<float>(slot); }
  engine::Vector3 GetVector3(std::size_t slot) const { return Unbox<engine::Vector3>(slot); }
  // The node or component in the slot, or null when it has been destroyed since.
  template <class T>
  T* Get(std::size_t slot) const {
    return dynamic_cast<T*>(Unbox<engine::Ref<engine::Object>>(slot).get());
  }
  const PayloadValue& At(std::size_t slot) const {
    assert(slot < data_->count && "payload slot out of range");
    static const PayloadValue kMissing{};
    return slot < data_->count ? data_->slots[slot] : kMissing;
  }

 private:
  // Hands out the blocks of payloads that have been let go before, so that raising events
  // allocates nothing once the game runs. The game runs on one thread.
  template <class T>
  struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) {}
    T* allocate(std::size_t n) {
      FreeBlocks& free = FreeList();
      if (n == 1 && !free.gone && !free.blocks.empty()) {
        void* block = free.blocks.back();
        free.blocks.pop_back();
        return static_cast<T*>(block);
      }
      return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
      FreeBlocks& free = FreeList();
      if (n == 1 && !free.gone && free.blocks.size() < kMaxFreeBlocks) {
        free.blocks.push_back(p);
      } else {
        ::operator delete(p);
      }
    }
    // The blocks kept for reuse; freed when the program ends, after which blocks go back to
    // the heap directly.
    struct FreeBlocks {
      std::vector<void*> blocks;
      bool gone = false;
      ~FreeBlocks() {
        for (void* block : blocks) ::operator delete(block);
        blocks.clear();
        gone = true;
      }
    };
    static FreeBlocks& FreeList() {
      static FreeBlocks free;
      return free;
    }
    template <class U>
    bool operator==(const RecyclingAllocator<U>&) const { return true; }
  };
  static constexpr std::size_t kMaxFreeBlocks = 256;

  // The slot's value; a slot of another kind is the raiser's fault (asserted in debug
  // builds, an empty value otherwise).
  template <class V>
  V Unbox(std::size_t slot) const {
    const V* value = std::get_if<V>(&At(slot));
    assert(value && "payload slot holds another kind");
    return value ? *value : V{};
  }

  struct Data {
    std::size_t count = 0;
    PayloadValue slots[kMaxSlots];
  };
  explicit Payload(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

  static PayloadValue Box(bool v) { return v; }
  static PayloadValue Box(std::int32_t v) { return v; }
  static PayloadValue Box(float v) { return v; }
  static PayloadValue Box(const engine::Vector3& v) { return v; }
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
  static PayloadValue Box(T* object) {
    return engine::Ref<engine::Object>(static_cast<engine::Object*>(object));
  }
  template <class T, class = std::enable_if_t<std::is_base_of_v<engine::Object, T>>>
  static PayloadValue Box(T& object) {
    return engine::Ref<engine::Object>(static_cast<engine::Object*>(&object));
  }

  std::shared_ptr<const Data> data_;
};
