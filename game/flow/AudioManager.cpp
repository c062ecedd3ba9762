/*
 * Gives each configured sound a source of its own at creation and then works the sounds by name.
 * Until OnCreate has run there are no sources, and playing, stopping or adjusting does nothing.
 * Names are searched from the front, so of two sounds with one name the first answers.
 */
#include "game/flow/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/flow/FeedbackSettings.h"

void Sound::Play(engine::Rng& choice) {
  if (!source || clips.empty()) return;
  // With 3 clips the pick is 0, 1 or 2; a single clip takes no draw from the generator.
  const int pick = clips.size() > 1 ? choice.Range(0, static_cast<int>(clips.size())) : 0;
  source->SetClip(clips[static_cast<std::size_t>(pick)]);
  source->Play();
}

void AudioManager::OnCreate() {
  PersistenceSingleton::OnCreate();
  // Also a copy that is being removed makes its sources, on its own node.
  for (Sound& sound : sounds) {
    auto& source = node().AddComponent<engine::AudioSource>();
    sound.source = &source;
    source.SetVolume(sound.volume);
    source.SetPitch(sound.pitch);
    source.SetPlayOnAwake(sound.playOnAwake);
    source.SetLoop(sound.loop);
    if (sound.playOnAwake && FeedbackSettings::SoundIsOn()) source.Play();
  }
}

Sound* AudioManager::Find(std::string_view name) {
  for (Sound& sound : sounds) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

void AudioManager::Play(std::string_view name) {
  if (!FeedbackSettings::SoundIsOn()) return;
  if (Sound* sound = Find(name)) sound->Play(variantChoice_);
}

bool AudioManager::IsPlaying(std::string_view name) {
  const Sound* sound = Find(name);
  return sound && sound->source && sound->source->isPlaying();
}

// The value replaces the volume given at creation instead of scaling it; sound.volume keeps the
// configured one.
void AudioManager::AdjustVolume(std::string_view name, float value) {
  Sound* sound = Find(name);
  if (sound && sound->source) sound->source->SetVolume(value);
}

void AudioManager::Stop(std::string_view name) {
  Sound* sound = Find(name);
  if (sound && sound->source) sound->source->Stop();
}

void AudioManager::StopAll() {
  for (Sound& sound : sounds) {
    if (sound.source) sound.source->Stop();
  }
}
