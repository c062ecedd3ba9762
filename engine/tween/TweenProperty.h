#pragma once
#include <cmath>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/tween/Ease.h"

namespace engine::detail {

// A property is the value a tween drives: Begin() reads the start value (when the tween
// starts, after its delay), Apply(eased) writes start + (end - start) * eased, Finish()
// writes the end value exactly.

// A value of any type with + - and * float (float, Vector2, Vector3, Vector4), read by a
// getter and written by a setter.
template <class T, class Get, class Set>
class ValueProperty {
 public:
  ValueProperty(Get get, Set set, const T& end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Begin() { start_ = static_cast<T>(get_()); }
  void Apply(float eased) { set_(static_cast<T>(start_ + (end_ - start_) * eased)); }
  void Finish() { set_(end_); }

 private:
  Get get_;
  Set set_;
  T start_{};
  T end_;
};

// The signed turn in degrees from `from` to `to` the short way round, in [-180, 180).
inline float ShortestTurn(float from, float to) {
  const float turn = std::fmod(to - from, 360.0f);
  if (turn >= 180.0f) return turn - 360.0f;
  if (turn < -180.0f) return turn + 360.0f;
  return turn;
}

// Euler angles in degrees (any 3-vector of angles) where every angle turns the short way:
// from 350 to 10 it passes 0, not 180. The end is written exactly as asked.
template <class V, class Get, class Set>
class ShortestAnglesProperty {
 public:
  ShortestAnglesProperty(Get get, Set set, const V& end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
  void Begin() {
    start_ = static_cast<V>(get_());
    for (int i = 0; i < 3; ++i) turn_[i] = ShortestTurn(start_[i], end_[i]);
  }
  void Apply(float eased) { set_(static_cast<V>(start_ + turn_ * eased)); }
  void Finish() { set_(end_); }

 private:
  Get get_;
  Set set_;
  V start_{};
  V turn_{};
  V end_;
};

// Room for a property in the tween itself, so that making a tween allocates nothing.
inline constexpr std::size_t kPropertyCapacity = 96;

// A property of any kind kept in place. Apply is called every frame, so its function is
// kept right here rather than behind a table, and it works out the ease itself: one call
// through a pointer a tween a frame, into code that knows the property's setter.
class PropertyStorage {
 public:
  PropertyStorage() = default;
  PropertyStorage(const PropertyStorage&) = delete;
  PropertyStorage& operator=(const PropertyStorage&) = delete;
  ~PropertyStorage() { Reset(); }

  template <class P, class... A>
  void Emplace(A&&... args) {
    static_assert(sizeof(P) <= kPropertyCapacity,
                  "the getter and setter capture too much to be kept in the tween; capture a pointer instead");
    static_assert(alignof(P) <= alignof(void*), "the getter and setter are over-aligned");
    Reset();
    ::new (static_cast<void*>(buffer_)) P(std::forward<A>(args)...);
    apply_ = [](void* p, Ease ease, float t) { static_cast<P*>(p)->Apply(Evaluate(ease, t)); };
    ops_ = &kOps<P>;
  }
  void Reset() {
    if (!ops_) return;
    const Ops* ops = ops_;
    ops_ = nullptr;
    apply_ = nullptr;
    ops->destroy(buffer_);
  }
  explicit operator bool() const { return ops_ != nullptr; }

  void Begin() { ops_->begin(buffer_); }
  // Writes the value at the fraction `t` of the way, eased by `ease`.
  void Apply(Ease ease, float t) { apply_(buffer_, ease, t); }
  void Finish() { ops_->finish(buffer_); }

 private:
  struct Ops {
    void (*begin)(void*);
    void (*finish)(void*);
    void (*destroy)(void*);
  };
  template <class P>
  static constexpr Ops kOps{
      [](void* p) { static_cast<P*>(p)->Begin(); },
      [](void* p) { static_cast<P*>(p)->Finish(); },
      [](void* p) { static_cast<P*>(p)->~P(); },
  };

  void (*apply_)(void*, Ease, float) = nullptr;
  const Ops* ops_ = nullptr;
  alignas(void*) unsigned char buffer_[kPropertyCapacity];
};

}  // namespace engine::detail
