#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using detail::kNoSlot;
using detail::TweenKind;

// Unique across engines, so that a handle kept from an engine that is gone never names a
// tween of a later one.
std::uint64_t g_nextSerial = 1;

static_assert(sizeof(detail::TweenSlot) <= 160, "an update reads a tween's first 160 bytes: keep them so");

// Where a sequence's own curve puts its timeline after `time` seconds, within the timeline.
double Timeline(const detail::TweenSlot& sequence, double time) {
  if (sequence.ease == Ease::Linear) return time;
  const double eased = Evaluate(sequence.ease, static_cast<float>(time / sequence.duration)) * sequence.duration;
  return std::clamp(eased, 0.0, sequence.duration);
}

}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {}

TweenManager::~TweenManager() {
  engine_.RemoveFrameService(this);
  ++busy_;
  chunks_.clear();
}

TweenManager& TweenManager::Current() { return Engine::Current().Service<TweenManager>(); }

TweenManager* TweenManager::CurrentOrNull() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? &engine->Service<TweenManager>() : nullptr;
}

void TweenManager::FrameUpdate() {
  const FrameTime& time = engine_.frameTime();
  step_.bornBefore =
      newestFrame_ == time.frameCount ? newestFrameFirstSerial_ : std::numeric_limits<std::uint64_t>::max();
  step_.deltaTime = time.deltaTime;
  step_.unscaledDeltaTime = time.unscaledDeltaTime;
  ++busy_;
  // Tweens made during the walk are added at the end and wait for the next frame; stale
  // entries are dropped on the way.
  const std::size_t count = order_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Entry entry = order_[i];
    if (!Update(entry)) continue;
    if (kept != i) order_[kept] = entry;
    ++kept;
  }
  Compact(count);
  order_.erase(order_.begin() + static_cast<std::ptrdiff_t>(kept), order_.begin() + static_cast<std::ptrdiff_t>(count));
  staleEntries_ = 0;
  --busy_;
  ReleasePending();
}

// Updates one top-level tween; false when its entry is stale (before or after).
bool TweenManager::Update(Entry entry) {
  Slot& slot = *entry.slot;
  const float deltaTime = slot.ignoreTimeScale ? step_.unscaledDeltaTime : step_.deltaTime;
  if (slot.serial == entry.serial && slot.plain) {
    // Most frames of most tweens: a running value tween that does not end in this frame.
    const double time = slot.elapsed + deltaTime;
    if (time < slot.duration) {
      slot.elapsed = time;
      slot.property.Apply(slot.ease, static_cast<float>(time) * slot.inverseDuration);
      if (slot.hasOnUpdate && !slot.killed) X(slot).onUpdate();
      return true;  // if a callback killed it, the next update drops the entry
    }
  }
  if (!InOrder(slot, entry.serial)) return false;
  if (slot.serial >= step_.bornBefore) return true;
  Advance(slot, deltaTime);
  return InOrder(slot, entry.serial);
}

// ---- Making tweens ----

void TweenManager::Grow() {
  const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
  chunks_.push_back(std::make_unique<Chunk>());
  Chunk& chunk = *chunks_.back();
  for (std::uint32_t i = kChunkSize; i-- > 0;) {
    chunk.slots[i].index = base + i;
    chunk.extras[i].chainNext = freeHead_;
    freeHead_ = base + i;
  }
  Rehash();
}

TweenManager::Slot& TweenManager::Acquire(TweenKind kind, float duration) {
  if (freeHead_ == kNoSlot) Grow();
  Slot& slot = At(freeHead_);
  freeHead_ = X(slot).chainNext;
  X(slot).chainNext = kNoSlot;
  slot.serial = g_nextSerial++;
  slot.kind = kind;
  slot.duration = std::max(0.0f, duration);
  slot.inverseDuration = duration > 0.0f ? 1.0f / duration : 0.0f;
  slot.ease = kind == TweenKind::Sequence ? Ease::Linear : Ease::OutQuad;
  const std::int64_t frame = engine_.frameTime().frameCount;
  if (frame != newestFrame_) {
    newestFrame_ = frame;
    newestFrameFirstSerial_ = slot.serial;
  }
  order_.push_back(Entry{&slot, slot.serial});
  ++activeCount_;
  return slot;
}

Sequence TweenManager::CreateSequence() {
  return Sequence(HandleOf(Acquire(TweenKind::Sequence, 0.0f)));
}

TweenHandle TweenManager::CreateCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
  Slot& slot = Acquire(TweenKind::Call, 0.0f);
  slot.delay = std::max(0.0f, delay);
  slot.elapsed = -slot.delay;
  slot.ignoreTimeScale = ignoreTimeScale;
  X(slot).onComplete = std::move(callback);
  return HandleOf(slot);
}

TweenManager::Slot* TweenManager::Find(const TweenHandle& handle) const {
  if (handle.serial() == 0 || handle.index() >= capacity()) return nullptr;
  Slot& slot = At(handle.index());
  return slot.serial == handle.serial() ? &slot : nullptr;
}

// ---- The update order and the target index ----

// Drops the stale entries from `from` on, keeping the order.
void TweenManager::Compact(std::size_t from) {
  std::size_t kept = from;
  for (std::size_t i = from; i < order_.size(); ++i) {
    if (InOrder(*order_[i].slot, order_[i].serial)) order_[kept++] = order_[i];
  }
  order_.resize(kept);
}

std::uint32_t& TweenManager::Bucket(const void* target) const {
  // Fibonacci hashing: the top bits of the address times 2^64 / golden ratio.
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(target));
  const std::uint64_t hash = key * 0x9E3779B97F4A7C15ull;
  return buckets_[bucketShift_ >= 64 ? 0 : static_cast<std::size_t>(hash >> bucketShift_)];
}

void TweenManager::Index(Slot& slot) {
  Extras& x = X(slot);
  if (!x.target || slot.killed || slot.parent != kNoSlot) return;
  std::uint32_t& head = Bucket(x.target);
  x.targetPrev = kNoSlot;
  x.targetNext = head;
  if (head != kNoSlot) X(head).targetPrev = slot.index;
  head = slot.index;
  slot.indexed = true;
}

void TweenManager::Unindex(Slot& slot) {
  if (!slot.indexed) return;
  Extras& x = X(slot);
  if (x.targetPrev != kNoSlot) {
    X(x.targetPrev).targetNext = x.targetNext;
  } else {
    Bucket(x.target) = x.targetNext;
  }
  if (x.targetNext != kNoSlot) X(x.targetNext).targetPrev = x.targetPrev;
  x.targetPrev = x.targetNext = kNoSlot;
  slot.indexed = false;
}

// As many buckets as slots, so a chain holds about one tween whatever the count.
void TweenManager::Rehash() {
  const std::size_t size = std::bit_ceil(capacity());
  bucketShift_ = 64 - std::countr_zero(size);
  buckets_.assign(size, kNoSlot);
  for (const auto& chunk : chunks_) {
    for (Slot& slot : chunk->slots) {
      if (!slot.indexed) continue;
      slot.indexed = false;
      Index(slot);
    }
  }
}

void TweenManager::SetTarget(Slot& slot, const void* target) {
  Unindex(slot);
  X(slot).target = target;
  Index(slot);
}

bool TweenManager::IsTweening(const void* target) const {
  if (!target || buckets_.empty()) return false;
  for (std::uint32_t i = Bucket(target); i != kNoSlot; i = X(i).targetNext) {
    if (X(i).target == target) return true;
  }
  return false;
}

// ---- Time ----

bool TweenManager::StillLinked(const Slot& slot) const {
  if (slot.linked) {
    const Extras& x = X(slot);
    if (x.link && !x.link->alive) return false;
    if (x.guard && !x.guard->alive) return false;
  }
  if (slot.kind == TweenKind::Sequence) {
    for (std::uint32_t i = X(slot).firstMember; i != kNoSlot; i = X(i).next) {
      const Slot& member = At(i);
      if (!member.completed && !StillLinked(member)) return false;
    }
  }
  return true;
}

void TweenManager::Advance(Slot& slot, float deltaTime) {
  if ((slot.linked || slot.kind == TweenKind::Sequence) && !StillLinked(slot)) {
    Retire(slot);
    return;
  }
  slot.elapsed += deltaTime;
  GoTo(slot, slot.elapsed);
  if (slot.completed && !slot.killed) Retire(slot);
}

// Moves a tween to `time` seconds after its start; before the start nothing happens.
void TweenManager::GoTo(Slot& slot, double time) {
  if (slot.completed || time < 0.0) return;
  if (!slot.started) {
    Start(slot);
    if (slot.killed) return;
  }
  MoveTo(slot, time);
}

void TweenManager::Start(Slot& slot) {
  slot.started = true;
  slot.plain = slot.kind == TweenKind::Property && slot.parent == kNoSlot && !slot.linked && !slot.killed;
  if (slot.kind == TweenKind::Property) slot.property.Begin();
  if (Extras& x = X(slot); x.onStart) x.onStart();
}

// Writes the value (or moves the members) at `time`, then calls back; the end completes.
void TweenManager::MoveTo(Slot& slot, double time) {
  const bool done = time >= slot.duration;
  switch (slot.kind) {
    case TweenKind::Property:
      if (done) {
        slot.property.Finish();
      } else {
        slot.property.Apply(slot.ease, static_cast<float>(std::max(time, 0.0) / slot.duration));
      }
      break;
    case TweenKind::Sequence:
      AdvanceMembers(slot, done ? slot.duration : Timeline(slot, time));
      break;
    case TweenKind::Call:
      break;
  }
  if (slot.killed) return;
  if (slot.hasOnUpdate) {
    X(slot).onUpdate();
    if (slot.killed) return;
  }
  if (done) {
    slot.completed = true;
    if (Extras& x = X(slot); x.onComplete) x.onComplete();
  }
}

// Moves a sequence's members to `to` on its timeline. The events the move passes (members
// that end, members and callbacks that start) happen one instant at a time, earliest first;
// then the members still running are moved to `to`.
void TweenManager::AdvanceMembers(Slot& sequence, double to) {
  const std::uint32_t first = X(sequence).firstMember;
  auto end = [this](const Slot& member) { return X(member).position + member.duration; };
  for (;;) {
    double next = std::numeric_limits<double>::infinity();
    for (std::uint32_t i = first; i != kNoSlot; i = X(i).next) {
      const Slot& member = At(i);
      if (!member.started) {
        if (X(i).position <= to) next = std::min(next, X(i).position);
      } else if (!member.completed && end(member) <= to) {
        next = std::min(next, end(member));
      }
    }
    if (next == std::numeric_limits<double>::infinity()) break;
    for (std::uint32_t i = first; i != kNoSlot; i = X(i).next) {
      Slot& member = At(i);
      if (!member.started || member.completed || end(member) > next) continue;
      MoveTo(member, member.duration);
      if (sequence.killed) return;
    }
    for (std::uint32_t i = first; i != kNoSlot; i = X(i).next) {
      Slot& member = At(i);
      if (member.started || X(i).position > next) continue;
      Start(member);
      if (sequence.killed) return;
      if (member.duration <= 0.0) MoveTo(member, 0.0);
      if (sequence.killed) return;
    }
  }
  for (std::uint32_t i = first; i != kNoSlot; i = X(i).next) {
    Slot& member = At(i);
    if (!member.started || member.completed) continue;
    MoveTo(member, std::max(0.0, to - X(i).position));
    if (sequence.killed) return;
  }
}

// ---- Sequences ----

bool TweenManager::CanTakeMembers(const Slot& sequence) const {
  return sequence.kind == TweenKind::Sequence && !sequence.killed && !sequence.started &&
         sequence.parent == kNoSlot;
}

void TweenManager::AddMember(Slot& sequence, const TweenHandle& tween, double atPosition) {
  Slot* member = Find(tween);
  if (!CanTakeMembers(sequence) || !member || member == &sequence || member->killed || member->started ||
      member->parent != kNoSlot) {
    Log::Warning("Tween not added to the sequence: the sequence has started, or the tween is gone, "
                 "has started or already belongs to a sequence");
    return;
  }
  PlaceMember(sequence, *member, atPosition);
}

void TweenManager::AddCallback(Slot& sequence, TweenCallback callback, double atPosition) {
  if (!CanTakeMembers(sequence)) {
    Log::Warning("Callback not added to the sequence: the sequence has started");
    return;
  }
  Slot& call = Acquire(TweenKind::Call, 0.0f);
  X(call).onComplete = std::move(callback);
  PlaceMember(sequence, call, atPosition);
}

void TweenManager::PlaceMember(Slot& sequence, Slot& member, double atPosition) {
  Unindex(member);
  --activeCount_;
  ++staleEntries_;
  Extras& seq = X(sequence);
  Extras& x = X(member);
  member.parent = sequence.index;
  x.position = std::max(0.0, atPosition) + member.delay;
  member.delay = 0.0f;
  member.elapsed = 0.0;
  if (seq.lastMember != kNoSlot) {
    X(seq.lastMember).next = member.index;
  } else {
    seq.firstMember = member.index;
  }
  seq.lastMember = member.index;
  seq.lastInsert = x.position;
  sequence.duration = std::max(sequence.duration, x.position + member.duration);
}

// ---- Ending ----

int TweenManager::Kill(const void* target, bool complete) {
  if (!target || buckets_.empty()) return 0;
  // Collect first, oldest first: completing may call back into the manager.
  std::uint32_t doomed = kNoSlot;
  int count = 0;
  for (std::uint32_t i = Bucket(target); i != kNoSlot; i = X(i).targetNext) {
    if (X(i).target != target) continue;
    std::uint32_t* place = &doomed;
    while (*place != kNoSlot && At(*place).serial < At(i).serial) place = &X(*place).killNext;
    X(i).killNext = *place;
    *place = i;
    ++count;
  }
  ++busy_;
  for (std::uint32_t i = doomed; i != kNoSlot;) {
    Slot& slot = At(i);
    i = X(slot).killNext;
    X(slot).killNext = kNoSlot;
    KillSlot(slot, complete);
  }
  --busy_;
  ReleasePending();
  return count;
}

void TweenManager::KillSlot(Slot& slot, bool complete) {
  // A completing kill already under way finishes the job.
  if (slot.killed || slot.completing || slot.parent != kNoSlot) return;
  // What a destroyed object's tween would write to may be gone: it dies without completing.
  if (complete && StillLinked(slot)) {
    slot.completing = true;
    ++busy_;
    GoTo(slot, slot.duration);
    --busy_;
  }
  if (!slot.killed) Retire(slot);
  ReleasePending();
}

// Takes a top-level tween out of play; its slot is recycled once no tween code runs.
void TweenManager::Retire(Slot& slot) {
  MarkKilled(slot);
  --activeCount_;
  ++staleEntries_;
  X(slot).chainNext = releaseHead_;
  releaseHead_ = slot.index;
}

void TweenManager::MarkKilled(Slot& slot) {
  slot.killed = true;
  slot.plain = false;
  Unindex(slot);
  for (std::uint32_t i = X(slot).firstMember; i != kNoSlot; i = X(i).next) MarkKilled(At(i));
}

void TweenManager::ReleasePending() {
  if (busy_ > 0) return;
  ++busy_;  // destroying a capture may kill or make tweens; they wait or join the loop
  while (releaseHead_ != kNoSlot) {
    Slot& slot = At(releaseHead_);
    releaseHead_ = X(slot).chainNext;
    Release(slot);
  }
  --busy_;
  // Between frames, kills and new tweens would grow the order without bound.
  if (staleEntries_ > 64 && staleEntries_ * 2 > order_.size()) {
    Compact(0);
    staleEntries_ = 0;
  }
}

void TweenManager::Release(Slot& slot) {
  Extras& x = X(slot);
  for (std::uint32_t i = x.firstMember; i != kNoSlot;) {
    Slot& member = At(i);
    i = X(i).next;
    Release(member);
  }
  slot.serial = 0;
  slot.elapsed = slot.duration = 0.0;
  slot.delay = slot.inverseDuration = 0.0f;
  slot.parent = kNoSlot;
  slot.started = slot.completed = slot.killed = slot.completing = false;
  slot.ignoreTimeScale = slot.linked = slot.hasOnUpdate = slot.plain = false;
  slot.property.Reset();
  x.link.reset();
  x.guard.reset();
  x.onStart.Reset();
  x.onUpdate.Reset();
  x.onComplete.Reset();
  x.firstMember = x.lastMember = x.next = kNoSlot;
  x.position = x.lastInsert = 0.0;
  x.target = nullptr;
  x.chainNext = freeHead_;
  freeHead_ = slot.index;
}

}  // namespace engine
