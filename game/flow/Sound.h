#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace engine {
class AudioClip;
class AudioSource;
}

// One entry of the sound list: a name, its clip variants and the settings of its source.
struct Sound {
  std::string name;
  std::vector<std::shared_ptr<const engine::AudioClip>> clips;
  float volume = 1.0f;
  float pitch = 1.0f;
  engine::Ref<engine::AudioSource> source;
  bool playOnAwake = false;
  bool loop = false;

  // Puts one of the clips on the source, chosen by `choice` when there are several, and
  // starts it from the start.
  void Play(engine::Rng& choice);
};
