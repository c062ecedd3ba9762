#pragma once
#include <string>
#include <vector>

#include "game/core/Singletons.h"
#include "game/flow/Sound.h"

// Plays the game's sounds by name; each sound has one source on this node, so playing a
// sound that still plays restarts it. Lives for the whole run.
class AudioManager : public Main::Scripts::Utilities::Singletons::PersistenceSingleton<AudioManager> {
 public:
  std::vector<Sound> sounds;

  void Play(const std::string& name);
  void AdjustVolume(const std::string& name, float value);
  void Stop(const std::string& name);
  void StopAll();

 protected:
  void OnCreate() override;

 private:
  Sound* Find(const std::string& name);
};
