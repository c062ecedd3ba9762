#pragma once
// The tween manager's slots; users go through Tweens.h and TweenHandle.h.
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCallback.h"
#include "engine/tween/TweenProperty.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;

enum class TweenKind : std::uint8_t {
  Property,  // drives one value
  Sequence,  // a timeline of member tweens
  Call,      // nothing to drive: a delayed call, or a callback inside a sequence
};

// One pooled tween, sequence or call: what every update reads, packed in the first cache
// line with the property's update function, then the property. The rest lives in
// TweenExtras.
struct TweenSlot {
  std::uint64_t serial = 0;  // identity checked by handles, rising with every use; 0 while pooled
  double elapsed = 0.0;      // seconds since its start, below 0 during its delay (top-level tweens)
  double duration = 0.0;     // a sequence: the length of its timeline
  float delay = 0.0f;
  float inverseDuration = 0.0f;    // 1 / duration when the duration is above 0
  std::uint32_t parent = kNoSlot;  // the sequence it belongs to
  std::uint32_t index = kNoSlot;   // its place in the pool
  Ease ease = Ease::OutQuad;
  TweenKind kind = TweenKind::Call;
  bool started : 1 = false;
  bool completed : 1 = false;
  bool killed : 1 = false;
  bool completing : 1 = false;  // being jumped to its end by a kill that completes
  bool ignoreTimeScale : 1 = false;
  bool indexed : 1 = false;      // listed under its target
  bool linked : 1 = false;       // has a link or a guard to check
  bool hasOnUpdate : 1 = false;  // its extras hold an update callback
  // A started value tween at the top level with no link, not killed: the common case, which
  // an update takes the short way.
  bool plain : 1 = false;
  PropertyStorage property;
};

// The parts of a slot that updates rarely read.
struct TweenExtras {
  std::shared_ptr<Liveness> link;   // dies when this object is destroyed (SetLink)
  std::shared_ptr<Liveness> guard;  // the object a shortcut writes to; dies with it too
  TweenCallback onStart;
  TweenCallback onUpdate;
  TweenCallback onComplete;

  // Sequences and their members.
  std::uint32_t firstMember = kNoSlot;
  std::uint32_t lastMember = kNoSlot;
  std::uint32_t next = kNoSlot;  // the next member of the same sequence
  double position = 0.0;    // a member: where it starts on its sequence's timeline
  double lastInsert = 0.0;  // a sequence: where the last member went in (Join puts the next there)

  // Target index and bookkeeping chains.
  const void* target = nullptr;
  std::uint32_t targetPrev = kNoSlot;
  std::uint32_t targetNext = kNoSlot;
  std::uint32_t chainNext = kNoSlot;  // the free list or the list of tweens to release
  std::uint32_t killNext = kNoSlot;   // the tweens one kill by target is working through
};

}  // namespace engine::detail
