#include "game/flow/AudioManager.h"

#include "engine/core/Random.h"

void Sound::Play() {
  if (!source || clips.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(clips.size()));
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
    if (sound.playOnAwake) source.Play();
  }
}

Sound* AudioManager::Find(const std::string& name) {
  for (Sound& sound : sounds) {
    if (sound.name == name) return &sound;
  }
  return nullptr;
}

void AudioManager::Play(const std::string& name) {
  if (Sound* sound = Find(name)) sound->Play();
}

void AudioManager::AdjustVolume(const std::string& name, float value) {
  Sound* sound = Find(name);
  if (sound && sound->source) sound->source->SetVolume(value);
}

void AudioManager::Stop(const std::string& name) {
  Sound* sound = Find(name);
  if (sound && sound->source) sound->source->Stop();
}

void AudioManager::StopAll() {
  for (Sound& sound : sounds) {
    if (sound.source) sound.source->Stop();
  }
}
