#pragma once
#include <string>

#include "game/core/Singletons.h"

// The player's two switches: sound on or off, vibration on or off, kept in the store under
// "SOUND" and "VIBRATION" (1 on, 0 off; absent reads as on) and read once, when the
// settings are made. Sound off: the audio manager plays nothing and what plays stops.
// Vibration off: the vibration manager requests nothing. Lives for the whole run; without
// it both are on.
class FeedbackSettings : public Main::Scripts::Utilities::Singletons::PersistenceSingleton<FeedbackSettings> {
 public:
  static constexpr const char* kSoundKey = "SOUND";
  static constexpr const char* kVibrationKey = "VIBRATION";

  bool soundOn() const { return soundOn_; }
  bool vibrationOn() const { return vibrationOn_; }
  // Writes the switch at once.
  void SetSoundOn(bool on);
  void SetVibrationOn(bool on);

  // The switches of the current run: on when there are no settings.
  static bool SoundIsOn();
  static bool VibrationIsOn();

  // The switch stored under `key`: integer 1 on, 0 off, absent on. Anything else (another
  // integer, a float, a text) reads as on: the original is kept under a backup key, 1 is
  // written back and a warning names the key.
  static bool LoadSwitch(const std::string& key);

 protected:
  void OnCreate() override;

 private:
  bool soundOn_ = true;
  bool vibrationOn_ = true;
};
