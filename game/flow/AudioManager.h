#pragma once
#include <string_view>
#include <vector>

#include "game/core/Singletons.h"
#include "game/flow/Sound.h"

// Plays the game's sounds by name; each sound has one source on this node, so playing a
// sound that still plays restarts it. While the player has the sound off (FeedbackSettings)
// nothing plays. A name is only compared, never copied, so playing costs no allocation.
// The clip of a sound with several is chosen by the manager's own generator: what sounds
// (and whether the sound is on) never moves the game's random stream.
// Lives for the whole run.
class AudioManager : public Main::Scripts::Utilities::Singletons::PersistenceSingleton<AudioManager> {
 public:
  std::vector<Sound> sounds;

  void Play(std::string_view name);
  // Whether the sound's source is playing now.
  bool IsPlaying(std::string_view name);
  void AdjustVolume(std::string_view name, float value);
  void Stop(std::string_view name);
  void StopAll();

 protected:
  void OnCreate() override;

 private:
  Sound* Find(std::string_view name);

  engine::Rng variantChoice_;
};
