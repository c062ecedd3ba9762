#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/detail/TweenSlot.h"

namespace engine {

// Runs the tweens of one engine: an engine service updated at frame step (5).
//
// Timing: a tween first updates in the frame after the one it was made in (made between
// frames, at the next frame), and from then on advances by each frame's delta time, scaled
// or not (SetUpdate). So a delayed call of 0 seconds runs at the next frame's tween update,
// never at once, and a tween made inside a tween callback waits for the next frame too.
// Top-level tweens update in the order they were made.
//
// Pooling: tweens, sequences and calls are recycled slots; their getters, setters and
// callbacks live inside the slot. Once the pool is big enough, neither updating nor making
// and finishing tweens allocates. Finished and killed tweens are recycled when no tween
// code is running, never under a running callback.
//
// Targets: top-level tweens are indexed by target, so a kill by target costs the same
// however many tweens run. Members of sequences are not listed under their targets.
class TweenManager : public EngineService, public FrameService {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current engine's manager.
  static TweenManager& Current();
  // The same, or null when no engine runs.
  static TweenManager* CurrentOrNull();

  void FrameUpdate() override;

  // Makes a tween of a property (see TweenProperty.h) that writes to `subject`: the tween's
  // target is the subject and, when the subject is an engine object, the tween dies with it.
  template <class P, class... A>
  TweenHandle Create(float duration, const void* target, const Object* subject, A&&... args);
  Sequence CreateSequence();
  TweenHandle CreateCall(float delay, TweenCallback callback, bool ignoreTimeScale);

  // Kills the top-level tweens with this target (see TweenHandle::Kill); returns how many.
  int Kill(const void* target, bool complete);
  bool IsTweening(const void* target) const;
  // Top-level tweens not yet finished or killed.
  std::size_t activeCount() const { return activeCount_; }
  // Slots made so far, in use or pooled.
  std::size_t capacity() const { return chunks_.size() * kChunkSize; }

 private:
  friend class TweenHandle;
  friend class Sequence;
  using Slot = detail::TweenSlot;
  using Extras = detail::TweenExtras;
  static constexpr std::uint32_t kChunkShift = 8;
  static constexpr std::uint32_t kChunkSize = 1u << kChunkShift;
  // Slots and their extras in separate arrays, so an update walks dense memory.
  struct Chunk {
    Slot slots[kChunkSize];
    Extras extras[kChunkSize];
  };
  // A top-level tween in the update order. Entries of tweens that were killed, finished or
  // put into a sequence go stale and are dropped by the next update (or sooner, once they
  // are half of the list), so a kill never searches the list.
  struct Entry {
    Slot* slot;  // slots never move: chunks are allocated once
    std::uint64_t serial;
  };
  struct FrameStep {
    std::uint64_t bornBefore;  // serials from here on were made in this frame
    float deltaTime;
    float unscaledDeltaTime;
  };

  Slot& At(std::uint32_t index) const { return chunks_[index >> kChunkShift]->slots[index & (kChunkSize - 1)]; }
  Extras& X(std::uint32_t index) const { return chunks_[index >> kChunkShift]->extras[index & (kChunkSize - 1)]; }
  Extras& X(const Slot& slot) const { return X(slot.index); }
  static TweenHandle HandleOf(const Slot& slot) { return TweenHandle(slot.index, slot.serial); }
  Slot* Find(const TweenHandle& handle) const;
  Slot& Acquire(detail::TweenKind kind, float duration);
  void Grow();

  // Update order and target index.
  bool InOrder(const Slot& slot, std::uint64_t serial) const {
    return slot.serial == serial && !slot.killed && slot.parent == detail::kNoSlot;
  }
  void Compact(std::size_t from);
  std::uint32_t& Bucket(const void* target) const;
  void Index(Slot& slot);
  void Unindex(Slot& slot);
  void Rehash();
  void SetTarget(Slot& slot, const void* target);

  // Time.
  bool Update(Entry entry);
  void Advance(Slot& slot, float deltaTime);
  void GoTo(Slot& slot, double time);
  void Start(Slot& slot);
  void MoveTo(Slot& slot, double time);
  void AdvanceMembers(Slot& sequence, double to);
  bool StillLinked(const Slot& slot) const;

  // Sequences.
  bool CanTakeMembers(const Slot& sequence) const;
  void AddMember(Slot& sequence, const TweenHandle& tween, double atPosition);
  void AddCallback(Slot& sequence, TweenCallback callback, double atPosition);
  void PlaceMember(Slot& sequence, Slot& member, double atPosition);

  // Ending.
  void KillSlot(Slot& slot, bool complete);
  void Retire(Slot& slot);
  void MarkKilled(Slot& slot);
  void ReleasePending();
  void Release(Slot& slot);

  Engine& engine_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<Entry> order_;
  std::size_t staleEntries_ = 0;
  FrameStep step_{};  // of the update under way
  std::uint32_t freeHead_ = detail::kNoSlot;
  std::uint32_t releaseHead_ = detail::kNoSlot;
  // The newest frame a tween was made in, and the serial of the first one made in it.
  std::int64_t newestFrame_ = -1;
  std::uint64_t newestFrameFirstSerial_ = 0;
  mutable std::vector<std::uint32_t> buckets_;
  int bucketShift_ = 64;
  std::size_t activeCount_ = 0;
  // Depth of tween code running (updates, completing kills, releases): while it is above 0,
  // killed tweens wait in the release list so that no running code loses its slot.
  int busy_ = 0;
};

template <class P, class... A>
TweenHandle TweenManager::Create(float duration, const void* target, const Object* subject, A&&... args) {
  Slot& slot = Acquire(detail::TweenKind::Property, duration);
  slot.property.template Emplace<P>(std::forward<A>(args)...);
  if (subject) {
    X(slot).guard = subject->LifeBlock();
    slot.linked = true;
  }
  SetTarget(slot, target);
  return HandleOf(slot);
}

}  // namespace engine
