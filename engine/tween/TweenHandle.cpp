/*
 * Resolves a handle to its pooled slot, then edits the slot directly or passes the work to the
 * TweenManager. Every method goes through Live first, so a stale handle, a killed tween or the
 * lack of a current engine makes a setter do nothing and a query return false or zero. Sequence
 * methods that add a tween or callback just choose its place on the timeline; AddMember and
 * AddCallback do the checks and the linking.
 */
#include "engine/tween/TweenHandle.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

detail::TweenSlot* TweenHandle::Live(TweenManager** manager) const {
  if (serial_ == 0) return nullptr;
  TweenManager* current = TweenManager::CurrentOrNull();
  if (!current) return nullptr;
  TweenManager& tweens = *current;
  if (manager) *manager = &tweens;
  detail::TweenSlot* slot = tweens.Find(*this);
  // A killed slot keeps its serial until the manager releases it, so Find can still return it; the
  // flag makes it count as gone at once.
  return slot && !slot->killed ? slot : nullptr;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const detail::TweenSlot* slot = Live();
  return slot && slot->started;
}

void TweenHandle::Kill(bool complete) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->KillSlot(*slot, complete);
}

float TweenHandle::Duration() const {
  const detail::TweenSlot* slot = Live();
  return slot ? static_cast<float>(slot->duration) : 0.0f;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (detail::TweenSlot* slot = Live()) slot->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  detail::TweenSlot* slot = Live();
  // A sequence member's delay has already been folded into its position and zeroed, so it can no
  // longer change here.
  if (slot && !slot->started && slot->parent == detail::kNoSlot) {
    const float delay = std::max(0.0f, seconds);
    // Elapsed time runs from minus the delay up to 0, so time already waited is kept: at -0.75 of
    // a 1 second delay, a new delay of 2 gives -1.75.
    slot->elapsed += slot->delay - delay;
    slot->delay = delay;
  }
  return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->SetTarget(*slot, target);
  return *this;
}

TweenHandle& TweenHandle::SetLink(const Object& object) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) {
    manager->X(*slot).link = object.LifeBlock();
    slot->linked = true;
    // The manager's short path for plain tweens skips the link check, so a linked tween must leave
    // it.
    slot->plain = false;
  }
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool ignoreTimeScale) {
  if (detail::TweenSlot* slot = Live()) slot->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

TweenHandle& TweenHandle::OnStart(TweenCallback callback) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->X(*slot).onStart = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback callback) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) {
    // Updates test this flag instead of the callback, so it must change together with it; an empty
    // callback clears it.
    slot->hasOnUpdate = static_cast<bool>(callback);
    manager->X(*slot).onUpdate = std::move(callback);
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->X(*slot).onComplete = std::move(callback);
  return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->AddMember(*slot, tween, slot->duration);
  return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->AddMember(*slot, tween, manager->X(*slot).lastInsert);
  return *this;
}

Sequence& Sequence::Insert(float atPosition, const TweenHandle& tween) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->AddMember(*slot, tween, atPosition);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenManager* manager = nullptr;
  detail::TweenSlot* slot = Live(&manager);
  if (slot && manager->CanTakeMembers(*slot)) {
    // A following Join lands at the start of the interval: on a 2 second timeline, an interval of
    // 1 leaves Join at 2 and Append at 3.
    manager->X(*slot).lastInsert = slot->duration;
    slot->duration += std::max(0.0f, seconds);
  }
  return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  TweenManager* manager = nullptr;
  if (detail::TweenSlot* slot = Live(&manager)) manager->AddCallback(*slot, std::move(callback), slot->duration);
  return *this;
}

Sequence& Sequence::InsertCallback(float atPosition, TweenCallback callback) {
  TweenManager* manager = nullptr;
  // A place past the end lengthens the timeline, and a negative one becomes 0.
  if (detail::TweenSlot* slot = Live(&manager)) manager->AddCallback(*slot, std::move(callback), atPosition);
  return *this;
}

}  // namespace engine
