#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperty.h"

namespace engine {

// Making and killing tweens of the current engine (the calls go to its TweenManager).
//
//   Tweens::To([this] { return gain_; }, [this](float v) { gain_ = v; }, 3.0f, 0.15f)
//       .SetEase(Ease::Linear).SetTarget(this).OnComplete([this] { Done(); });
//
// A tween reads its start value from the getter when it starts (after its delay), then
// writes start + (end - start) * eased fraction through the setter every frame, and the end
// value exactly at its end. The getter and setter are kept inside the pooled tween, so they
// may capture a few pointers and values but not, say, a string.
//
// A tween made with To or Value knows nothing of what its lambdas point at, and tweens
// outlive scenes: give it SetLink(owner) when the owner may go first. ToMember and the node
// shortcuts (NodeTweens.h) do that for their owner themselves.
class Tweens {
 public:
  // A tween of any value with + - and * float: float, Vector2, Vector3, Vector4.
  template <class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get&>>>
  static TweenHandle To(Get getter, Set setter, const std::type_identity_t<T>& endValue, float duration) {
    using P = detail::ValueProperty<T, Get, Set>;
    return TweenManager::Current().Create<P>(duration, nullptr, nullptr, std::move(getter), std::move(setter),
                                             endValue);
  }

  // A value that goes from `from` to `to`, handed to `onValue` every frame (a counter on a label).
  template <class T, class Set>
  static TweenHandle Value(const T& from, const std::type_identity_t<T>& to, float duration, Set onValue) {
    return To([from] { return from; }, std::move(onValue), to, duration);
  }

  // A property of `owner` read with `getter(owner)` and written with `setter(owner, value)`:
  // member function pointers (&Label::alpha, &Label::SetAlpha) or lambdas taking the owner.
  // The owner is the target; when it is a node or component the tween dies with it. This is
  // how shortcuts for one kind of property are written in one line.
  template <class Owner, class Get, class Set,
            class T = std::decay_t<std::invoke_result_t<Get&, Owner&>>>
  static TweenHandle ToMember(Owner& owner, Get getter, Set setter, const std::type_identity_t<T>& endValue,
                              float duration) {
    return CreateMember<detail::ValueProperty>(owner, std::move(getter), std::move(setter), endValue, duration);
  }

  // As ToMember, for Euler angles in degrees that each turn the short way round.
  template <class Owner, class Get, class Set,
            class T = std::decay_t<std::invoke_result_t<Get&, Owner&>>>
  static TweenHandle ToMemberAngles(Owner& owner, Get getter, Set setter, const std::type_identity_t<T>& endValue,
                                    float duration) {
    return CreateMember<detail::ShortestAnglesProperty>(owner, std::move(getter), std::move(setter), endValue,
                                                        duration);
  }

  // An empty sequence to fill with Append, Join, Insert, intervals and callbacks.
  static Sequence NewSequence() { return TweenManager::Current().CreateSequence(); }

  // Calls back once after `delay` seconds (0: at the next frame's tween update). A handle,
  // so it can be given a target and a link like any tween.
  static TweenHandle DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = false) {
    return TweenManager::Current().CreateCall(delay, std::move(callback), ignoreTimeScale);
  }

  // Kills the top-level tweens whose target is `target`, completing them or not; returns
  // how many there were. Costs the same however many other tweens run.
  static int Kill(const void* target, bool complete = false) { return TweenManager::Current().Kill(target, complete); }
  static bool IsTweening(const void* target) { return TweenManager::Current().IsTweening(target); }

 private:
  template <template <class, class, class> class P, class Owner, class Get, class Set, class T>
  static TweenHandle CreateMember(Owner& owner, Get getter, Set setter, const T& endValue, float duration) {
    Owner* o = &owner;
    auto get = [o, getter] { return std::invoke(getter, *o); };
    auto set = [o, setter](const T& value) { std::invoke(setter, *o, value); };
    const Object* subject = nullptr;
    if constexpr (std::is_base_of_v<Object, Owner>) subject = &owner;
    return TweenManager::Current().Create<P<T, decltype(get), decltype(set)>>(duration, o, subject, std::move(get),
                                                                            std::move(set), endValue);
  }
};

}  // namespace engine
