/*
 * Holds the two switches in memory and writes a change through to the store as it is made.
 * SoundIsOn and VibrationIsOn put a running catch-up above the switches, while soundOn and
 * vibrationOn give the player's choice alone.
 */
#include "game/flow/FeedbackSettings.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "game/data/StoredValues.h"
#include "game/flow/AudioManager.h"
#include "game/flow/AwayPlay.h"

namespace {

constexpr std::int32_t kOn = 1;
constexpr std::int32_t kOff = 0;

engine::KeyValueStore& Store() { return engine::SaveStore::Current(); }

// What the store holds under the key, said for a warning.
std::string Found(const engine::StoredValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return "the integer " + std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart: 0.1f shows as 0.100000001.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(*f));
    return std::string("the float ") + text;
  }
  const std::string& text = std::get<std::string>(value);
  return "the text \"" + text.substr(0, 40) + (text.size() > 40 ? "...\"" : "\"");
}

}  // namespace

void FeedbackSettings::OnCreate() {
  PersistenceSingleton::OnCreate();
  soundOn_ = LoadSwitch(kSoundKey);
  vibrationOn_ = LoadSwitch(kVibrationKey);
}

bool FeedbackSettings::LoadSwitch(const std::string& key) {
  engine::KeyValueStore& store = Store();
  if (!store.HasKey(key)) return true;
  // The entries carry the kind of the value, which decides here: a float 1.0 or a text "1" is not
  // taken as on.
  const auto entries = store.Entries();
  const auto found = entries.find(key);
  if (found == entries.end()) return true;
  if (const auto* i = std::get_if<std::int32_t>(&found->second); i && (*i == kOn || *i == kOff)) return *i == kOn;
  // The original is saved before the next line overwrites it. `entries` is a copy, so the warning
  // can still say what was found.
  const std::string backup = StoredValues::KeepOriginal(store, key);
  store.SetInt(key, kOn);
  engine::Log::Warning("Stored \"" + key + "\" holds " + Found(found->second) +
                       ", which is neither 1 (on) nor 0 (off); the original is kept under \"" + backup +
                       "\" and it reads as 1 (on)");
  return true;
}

void FeedbackSettings::SetSoundOn(bool on) {
  soundOn_ = on;
  Store().SetInt(kSoundKey, on ? kOn : kOff);
  // Switching off stops what is playing; switching on starts nothing, so a stopped loop stays
  // silent until it is played again.
  if (AudioManager* audio = AudioManager::Instance(); audio && !on) audio->StopAll();
}

void FeedbackSettings::SetVibrationOn(bool on) {
  vibrationOn_ = on;
  Store().SetInt(kVibrationKey, on ? kOn : kOff);
}

// Time away being played is silent and still, whatever the switches say.
bool FeedbackSettings::SoundIsOn() {
  // Asked before the settings, so a catch-up is silent even when no settings exist, a case that
  // otherwise counts as on.
  if (AwayPlay::IsQuiet()) return false;
  const FeedbackSettings* settings = Instance();
  return !settings || settings->soundOn();
}

bool FeedbackSettings::VibrationIsOn() {
  if (AwayPlay::IsQuiet()) return false;
  const FeedbackSettings* settings = Instance();
  return !settings || settings->vibrationOn();
}
