#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/LivenessSlots.h"

namespace engine {

// The liveness block shared by an object and every Ref to it.
struct Liveness {
  bool alive = true;
};

// Base of nodes and components. An object is alive from construction until Destroy is
// called on it (or on its node); from that moment every Ref to it reads as null, even
// though the memory is freed only at the end of the frame.
class Object {
 public:
  Object() : life_(std::allocate_shared<Liveness>(LivenessAllocator<Liveness>{})) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<Liveness>& LifeBlock() const { return life_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<Liveness> life_;
};

// A reference that reads as null once its object is destroyed. Components keep Refs to
// other objects; raw pointers are for the duration of a call only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : ptr_(object), life_(object ? object->LifeBlock() : nullptr) {}
  Ref(T& object) : Ref(&object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.Unchecked()), life_(other.LifeBlockOf()) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    assert(get() && "dereferenced a destroyed or empty Ref");
    return get();
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  template <class U>
  bool operator==(const Ref<U>& other) const { return get() == other.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // The pointer whether or not the object is still alive; for identity only.
  T* Unchecked() const { return ptr_; }
  const std::shared_ptr<Liveness>& LifeBlockOf() const { return life_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Liveness> life_;
};

class Node;
class Component;

// Deferred destruction: the object reads as null at once, its disable hooks run at once,
// and it is destroyed (destroy hooks, then freed) at the end of the frame.
void Destroy(Object* object);
inline void Destroy(Object& object) { Destroy(&object); }

}  // namespace engine
