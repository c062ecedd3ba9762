/*
 * Checks the sound and vibration switches from the stored key to what the player hears, feels and
 * sees. Start fills the store and loads a scene in which FeedbackSettings reads both keys, and the
 * toggles then flip a switch by a button press or by Flip. A flip writes the key, changes the icon
 * and decides whether AudioManager and VibrationManager let requests through. The tests read the
 * outcome from the store, the audio device, the haptics counter and the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/AudioManager.h"
#include "game/flow/FeedbackSettings.h"
#include "game/flow/FeedbackToggle.h"
#include "game/flow/SoundTypes.h"
#include "game/flow/VibrationManager.h"
#include "tests/support/GameFixture.h"

namespace {

// One stored value for a switch and what must come of it: `on` is the expected reading, and
// `repaired` tells whether the value counts as damaged.
struct StoredCase {
  const char* name;
  std::function<void(engine::KeyValueStore&, const std::string&)> store;  // null: key absent
  bool on;
  bool repaired;  // a warning, a backup of the original and 1 written back
};

// Only the integer 0 means off. 2 and -1 are integers outside the two valid values, and the float
// 0 and the text have the wrong type, so these four read as on and are repaired.
const StoredCase kStoredCases[] = {
    {"absent", nullptr, true, false},
    {"1", [](engine::KeyValueStore& s, const std::string& k) { s.SetInt(k, 1); }, true, false},
    {"0", [](engine::KeyValueStore& s, const std::string& k) { s.SetInt(k, 0); }, false, false},
    {"2", [](engine::KeyValueStore& s, const std::string& k) { s.SetInt(k, 2); }, true, true},
    {"-1", [](engine::KeyValueStore& s, const std::string& k) { s.SetInt(k, -1); }, true, true},
    {"the float 0", [](engine::KeyValueStore& s, const std::string& k) { s.SetFloat(k, 0.0f); }, true, true},
    {"a text", [](engine::KeyValueStore& s, const std::string& k) { s.SetString(k, "off"); }, true, true},
};

std::shared_ptr<engine::AudioClip> Clip(const char* name) { return std::make_shared<engine::AudioClip>(name, 1.0f); }

}  // namespace

class FeedbackSettingsTest : public GameTest {
 protected:
  // The scene's settings with an audio manager of two sounds and the two toggles, after
  // `prepare` filled the store.
  void Start(const std::function<void(engine::KeyValueStore&)>& prepare = nullptr) {
    // Has to run before the load, so that the settings find the prepared keys when they read the
    // store.
    if (prepare) prepare(engine().Service<engine::SaveStore>().store());
    Load("settings", [this](engine::Scene& s) {
      s.CreateRoot("FeedbackSettings").AddComponent<FeedbackSettings>();
      auto& audio = s.CreateRoot("AudioManager").AddComponent<AudioManager>();
      for (const char* name : {SoundTypes::WaterLoop, SoundTypes::OnCrackLeak}) {
        Sound sound;
        sound.name = name;
        sound.clips = {Clip(name)};
        // Turning one side into a std::string makes this compare the text; two char pointers would
        // be compared by address. The loop flag keeps the water playing until something stops it.
        sound.loop = name == std::string(SoundTypes::WaterLoop);
        audio.sounds.push_back(std::move(sound));
      }
      // Both pointers refer to components of the scene just built and are of no use after it is
      // gone, so every Start sets them again.
      soundToggle = &Toggle(s, FeedbackToggle::Setting::Sound);
      vibrationToggle = &Toggle(s, FeedbackToggle::Setting::Vibration);
    });
  }
  // Puts the image, the button and the toggle on one node, so a test can reach the button from the
  // toggle and press it as a player would.
  FeedbackToggle& Toggle(engine::Scene& s, FeedbackToggle::Setting setting) {
    engine::Node& node = s.CreateRoot("Toggle");
    auto& icon = node.AddComponent<engine::ui::Image>();
    node.AddComponent<engine::ui::Button>();
    auto& toggle = node.AddComponent<FeedbackToggle>();
    toggle.setting = setting;
    toggle.icon = &icon;
    toggle.onSprite = onSprite;
    toggle.offSprite = offSprite;
    return toggle;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const auto& line : engine().log().Lines()) {
      if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    }
    return out;
  }
  // Counts light impacts only, so the vibration tests here have to request HapticImpact::Light.
  int Haptics() { return engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Light)); }

  std::shared_ptr<const engine::ui::Sprite> onSprite = engine::ui::Sprite::Solid("On", 4, 4, {1, 1, 1, 1});
  std::shared_ptr<const engine::ui::Sprite> offSprite = engine::ui::Sprite::Solid("Off", 4, 4, {0, 0, 0, 1});
  FeedbackToggle* soundToggle = nullptr;
  FeedbackToggle* vibrationToggle = nullptr;
};

TEST_F(FeedbackSettingsTest, EachSwitchReadsOnUnlessTheStoreHoldsZeroAndRepairsAnythingElse) {
  for (const char* key : {FeedbackSettings::kSoundKey, FeedbackSettings::kVibrationKey}) {
    for (const StoredCase& c : kStoredCases) {
      SCOPED_TRACE(std::string(key) + " holding " + c.name);
      // Each case needs a store without the keys of the case before. GoogleTest has already called
      // SetUp once for this test and calls TearDown once more after it, so both have to bear being
      // run twice in a row.
      SetUp();
      Start([&](engine::KeyValueStore& store) {
        if (c.store) c.store(store, key);
      });
      const FeedbackSettings& settings = *FeedbackSettings::Instance();
      const bool other = key == std::string(FeedbackSettings::kSoundKey) ? settings.vibrationOn() : settings.soundOn();
      EXPECT_EQ(key == std::string(FeedbackSettings::kSoundKey) ? settings.soundOn() : settings.vibrationOn(), c.on);
      EXPECT_TRUE(other) << "the other switch is absent, so on";
      const std::vector<std::string> warnings = Warnings();
      // A damaged value must give exactly one warning that names the key. The absent second switch
      // must add none, or the count would be two.
      if (c.repaired) {
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(std::string("Stored \"") + key + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("reads as 1 (on)"), std::string::npos) << warnings[0];
        // The default differs from 1, so a key that is missing or still of the wrong type cannot
        // pass as repaired.
        EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetInt(key, -5), 1) << "the repair is written back";
        EXPECT_TRUE(engine().Service<engine::SaveStore>().store().HasKey(std::string(key) + ".damaged")) << "the original is kept";
      } else {
        EXPECT_TRUE(warnings.empty());
        // The null function stands for the absent key, so this expects the key to be there only if
        // the case itself stored it.
        EXPECT_EQ(engine().Service<engine::SaveStore>().store().HasKey(key), c.store != nullptr) << "a valid or absent switch is not written";
      }
      TearDown();
    }
  }
}

TEST_F(FeedbackSettingsTest, SoundOffPlaysNothingAndStopsWhatPlays) {
  Start();
  AudioManager& audio = *AudioManager::Instance();
  // The loop has to be playing beforehand, or the check that the switch stops it would prove
  // nothing.
  audio.Play(SoundTypes::WaterLoop);
  ASSERT_TRUE(audio.IsPlaying(SoundTypes::WaterLoop));
  soundToggle->node().GetComponent<engine::ui::Button>()->Press();
  EXPECT_FALSE(FeedbackSettings::SoundIsOn());
  EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetInt(FeedbackSettings::kSoundKey, -1), 0) << "written at once";
  EXPECT_FALSE(audio.IsPlaying(SoundTypes::WaterLoop)) << "the loop stops";
  EXPECT_EQ(soundToggle->icon->sprite(), offSprite);
  audio.Play(SoundTypes::OnCrackLeak);
  audio.Play(SoundTypes::WaterLoop);
  // The list keeps what was played before, so the one entry is the water from before the switch.
  // Neither of the two requests after it reached the device.
  EXPECT_EQ(engine().Service<engine::AudioOutput>().device().played(), (std::vector<std::string>{SoundTypes::WaterLoop}));
  EXPECT_FALSE(audio.IsPlaying(SoundTypes::OnCrackLeak));

  soundToggle->node().GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(soundToggle->icon->sprite(), onSprite);
  audio.Play(SoundTypes::OnCrackLeak);
  EXPECT_EQ(engine().Service<engine::AudioOutput>().device().played().back(), SoundTypes::OnCrackLeak);
  EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetInt(FeedbackSettings::kSoundKey, -1), 1);
}

TEST_F(FeedbackSettingsTest, VibrationOffRequestsNothingEvenOfASeriesUnderWay) {
  Start();
  VibrationManager::SingleImpact(HapticImpact::Light, false);
  EXPECT_EQ(Haptics(), 1);
  // With one impact already counted, the full series would bring the count to 4: one at once and
  // two more at 0.05 s and 0.1 s.
  VibrationManager::MultipleImpact(HapticImpact::Light, 3, 0.05f, true);
  Frames(1);  // the first of the series
  EXPECT_EQ(Haptics(), 2);
  vibrationToggle->Flip();
  EXPECT_EQ(vibrationToggle->icon->sprite(), offSprite);
  EXPECT_EQ(engine().Service<engine::SaveStore>().store().GetInt(FeedbackSettings::kVibrationKey, -1), 0);
  // Thirty frames of 1/60 s are 0.5 s, well past the 0.1 s at which the last impact was due. A
  // count still at 2 shows that the rest of the series was dropped and that the single impact
  // after it was refused.
  Frames(30);
  VibrationManager::SingleImpact(HapticImpact::Light, true);
  EXPECT_EQ(Haptics(), 2);
  EXPECT_TRUE(FeedbackSettings::SoundIsOn()) << "the sound switch is its own";
}

TEST_F(FeedbackSettingsTest, StoredSwitchesAreShownAndKeptAcrossRuns) {
  // Gives the two switches opposite values, so that a toggle showing the wrong setting would be
  // noticed.
  Start([](engine::KeyValueStore& store) {
    store.SetInt(FeedbackSettings::kSoundKey, 0);
    store.SetInt(FeedbackSettings::kVibrationKey, 1);
  });
  Frames(1);
  EXPECT_EQ(soundToggle->icon->sprite(), offSprite);
  EXPECT_EQ(vibrationToggle->icon->sprite(), onSprite);
  // The stored 0 must also silence the manager from the start of a run, not just choose the icon.
  AudioManager::Instance()->Play(SoundTypes::OnCrackLeak);
  EXPECT_TRUE(engine().Service<engine::AudioOutput>().device().played().empty());
}
