#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip at a time through the engine's audio device. Play starts the clip from
// the beginning, cutting off what the source was playing; the source then plays for the
// clip's length divided by the pitch in real (unscaled) time, or until stopped when it
// loops. Volume, pitch and loop are handed to the device at Play; a volume change also
// reaches a playing voice. A source without a clip, or one that is not active, plays
// nothing.
//
// playOnAwake plays the source each time it becomes active. Disabling the source, or
// deactivating its node, stops it; so does giving it another clip.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // 0..1.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Playing speed; time runs at its absolute value.
  float pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Position in the clip, in seconds; 0 when not playing.
  float time() const { return time_; }

 protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnUpdate() override;

 private:
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool playing_ = false;
  float time_ = 0.0f;
  AudioDevice::Voice voice_ = 0;
};

}  // namespace engine
