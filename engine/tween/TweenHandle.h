#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"

namespace engine {

class TweenManager;
namespace detail {
struct TweenSlot;
}  // namespace detail

// A handle to a tween, sequence or delayed call of the current engine. Tweens are pooled:
// a handle names one use of a pooled tween, so it is safe to keep after the tween finished
// or was killed (it then reads as inactive and every call on it does nothing).
//
// The setters return the handle for chaining; call them before the tween's first update
// (SetDelay and SetUpdate are read then; SetEase and the callbacks may change later, but a
// callback must not replace itself while it runs).
class TweenHandle {
 public:
  TweenHandle() = default;

  // Not finished and not killed. A member of a sequence is active while its sequence is.
  bool IsActive() const;
  // Active and started, that is past its delay.
  bool IsPlaying() const;
  // Stops the tween. Without completing, values stay where they are and nothing is called.
  // Completing jumps to the end values first and calls what is still due (OnStart if it had
  // not started, OnUpdate, a sequence's pending callbacks in time order, OnComplete once).
  // A member of a sequence cannot be killed on its own: it lives and dies with its sequence.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  // A tween's duration; a sequence's length of timeline (0 when inactive).
  float Duration() const;

  // The curve from elapsed to eased fraction. Tweens default to OutQuad, sequences to
  // Linear: a sequence's curve bends its own timeline, its members keep theirs.
  TweenHandle& SetEase(Ease ease);
  // Seconds before the tween starts. A tween put into a sequence moves by its delay.
  TweenHandle& SetDelay(float seconds);
  // Any object identity, for Tweens::Kill(target) and Tweens::IsTweening(target).
  TweenHandle& SetTarget(const void* target);
  // The tween dies, completing nothing, once this node or component is destroyed (checked
  // at every update).
  TweenHandle& SetLink(const Object& object);
  // With ignoreTimeScale the tween runs on unscaled time (Time::SetTimeScale does not slow it).
  TweenHandle& SetUpdate(bool ignoreTimeScale);
  // Called once when the tween starts (after its delay), before its first value is written.
  TweenHandle& OnStart(TweenCallback callback);
  // Called every time the tween writes its value (a sequence: after its members moved).
  TweenHandle& OnUpdate(TweenCallback callback);
  // Called once when the tween reaches its end (or is killed with completing).
  TweenHandle& OnComplete(TweenCallback callback);

  bool operator==(const TweenHandle& other) const = default;

  // For the manager.
  TweenHandle(std::uint32_t index, std::uint64_t serial) : index_(index), serial_(serial) {}
  std::uint32_t index() const { return index_; }
  std::uint64_t serial() const { return serial_; }

 protected:
  // The tween this handle names while it is active, and the manager running it.
  detail::TweenSlot* Live(TweenManager** manager = nullptr) const;

 private:
  std::uint32_t index_ = 0xFFFFFFFFu;
  std::uint64_t serial_ = 0;
};

// A sequence: a timeline of tweens, intervals and callbacks, itself a tween (it has a
// delay, an ease, a target, a link and callbacks, and can sit in another sequence).
//
// Members are owned by the sequence: they leave the top-level list, run only as the
// sequence's timeline passes them, ignore their own time scale option, and are killed with
// it. Build a sequence before its first update; later additions are refused (with a
// warning in the log), as are tweens that started already or belong to another sequence.
//
// When one update crosses several events (members starting or ending, callbacks), they
// happen in timeline order; at the same instant, members that end go before members that
// start and callbacks, which keep the order they were added in. A member starts (reads its
// start value) only when the timeline reaches it, so an appended tween starts from where
// the previous one left the value.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  explicit Sequence(const TweenHandle& handle) : TweenHandle(handle) {}

  // At the end of the timeline (after every member, interval and callback so far).
  Sequence& Append(const TweenHandle& tween);
  // At the same place as the member or callback added last; the timeline is as long as its
  // longest member.
  Sequence& Join(const TweenHandle& tween);
  // At a place on the timeline, in seconds.
  Sequence& Insert(float atPosition, const TweenHandle& tween);
  // An empty stretch at the end of the timeline.
  Sequence& AppendInterval(float seconds);
  // A callback at the end of the timeline, or at a place on it.
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float atPosition, TweenCallback callback);
};

}  // namespace engine
