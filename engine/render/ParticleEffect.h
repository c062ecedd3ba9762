#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class ParticleEffect;

// The rate control of an effect's emission, as a handle to cache.
class EmissionModule {
 public:
  explicit EmissionModule(ParticleEffect* effect = nullptr) : effect_(effect) {}
  float rateOverTime() const;
  void SetRateOverTime(float rate) const;
  bool enabled() const;
  void SetEnabled(bool enabled) const;

 private:
  Ref<ParticleEffect> effect_;
};

// A particle effect, simulated in headless runs as far as its state goes: whether it
// plays, emits and still has particles, and how many it emitted. Time is the scaled frame
// time.
//
// Play starts it (when active; a playing effect goes on). It emits rateOverTime particles
// a second while it emits, each living startLifetime seconds. A looping effect emits until
// stopped; a non-looping one emits for `duration` seconds and plays on until its last
// particles are gone, startLifetime later, and then stops by itself. Stop ends the
// emission at once: without clear the emitted particles live out their lifetime, with
// clear they are gone at once. An effect has stopped when it neither emits nor has
// particles; at that moment it reports the stop once to its stop listeners (by itself, or
// after Stop or Clear). An effect whose node goes inactive stops and clears silently.
//
// withChildren extends Play, Stop and Clear to every effect on the nodes below (inactive
// ones included; Play only reaches the active ones).
//
// The look settings (colour, size, speed, spread, gravity) only tell a renderer how to
// draw the particles; nothing here reads them.
class ParticleEffect : public Component {
 public:
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  // Plays whenever the effect becomes active.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  // Particles a second.
  float rateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float rate) { rateOverTime_ = rate; }
  bool emissionEnabled() const { return emissionEnabled_; }
  void SetEmissionEnabled(bool enabled) { emissionEnabled_ = enabled; }
  EmissionModule emission() { return EmissionModule(this); }

  // Look: each particle's colour (RGBA) and diameter in world units when it is born.
  const Vector4& startColor() const { return startColor_; }
  float startSize() const { return startSize_; }
  // Look: world units a second at birth, in a direction at most spreadAngle degrees from
  // the node's forward (0: a straight jet, 180: every way).
  float startSpeed() const { return startSpeed_; }
  float spreadAngle() const { return spreadAngle_; }
  // Look: how much of the world's gravity pulls the particles down (0: none).
  float gravityModifier() const { return gravityModifier_; }
  // All of the look at once, by name at the call: SetLook({.color = ..., .size = 0.2f, ...}).
  struct Look {
    Vector4 color{1.0f};
    float size = 0.15f;
    float speed = 1.5f;
    float spreadDegrees = 25.0f;
    float gravity = 0.0f;
  };
  void SetLook(const Look& look) {
    startColor_ = look.color;
    startSize_ = look.size;
    startSpeed_ = look.speed;
    spreadAngle_ = look.spreadDegrees;
    gravityModifier_ = look.gravity;
  }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);

  // Playing: from Play until Stop, or until a non-looping effect has stopped by itself.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Neither emitting nor holding particles.
  bool isStopped() const { return !alive_; }
  // Seconds since the effect last started.
  float time() const { return time_; }
  // Particles emitted since the effect last started.
  std::int64_t emittedCount() const { return emitted_; }
  // How many stops it has reported.
  int stopCount() const { return stopCount_; }

  // Called with the effect each time it stops (see above).
  void AddStopListener(std::function<void(ParticleEffect&)> listener) { stopListeners_.push_back(std::move(listener)); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  template <class Act>
  void WithChildren(bool withChildren, Act act);
  void PlaySelf();
  void StopSelf(bool clear);
  void ClearSelf();
  void Emit(float seconds);
  void Finish(bool notify);

  float duration_ = 5.0f;
  bool looping_ = true;
  float startLifetime_ = 5.0f;
  bool playOnAwake_ = false;
  float rateOverTime_ = 10.0f;
  bool emissionEnabled_ = true;
  Vector4 startColor_{1.0f, 1.0f, 1.0f, 1.0f};
  float startSize_ = 0.15f;
  float startSpeed_ = 1.5f;
  float spreadAngle_ = 25.0f;
  float gravityModifier_ = 0.0f;

  bool playing_ = false;
  bool emitting_ = false;
  bool alive_ = false;
  float time_ = 0.0f;
  // When the last particles die, once the emission has ended.
  float aliveUntil_ = 0.0f;
  float emitCarry_ = 0.0f;
  std::int64_t emitted_ = 0;
  int stopCount_ = 0;
  std::vector<std::function<void(ParticleEffect&)>> stopListeners_;
};

}  // namespace engine
