/*
 * Starts and stops a voice on the device and times it with its own clock. Play goes through Stop
 * first, so a source holds one voice at most. OnUpdate drops the voice once the clip's length has
 * run.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (playing_) AudioOutput::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  Stop();
  if (!clip_) return;
  voice_ = AudioOutput::Current().Play(clip_->name(), volume_, pitch_, loop_);
  playing_ = true;
}

void AudioSource::Stop() {
  if (playing_) AudioOutput::Current().Stop(voice_);
  playing_ = false;
  time_ = 0.0f;
  voice_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnUpdate() {
  if (!playing_) return;
  time_ += Time::unscaledDeltaTime() * std::fabs(pitch_);
  const float length = clip_->length();
  if (time_ < length) return;
  if (loop_ && length > 0.0f) {
    // Keeps the overshoot: 2.3 s into a 2 s clip becomes 0.3.
    time_ = std::fmod(time_, length);
    return;
  }
  playing_ = false;
  time_ = 0.0f;
  voice_ = 0;
}

}  // namespace engine
