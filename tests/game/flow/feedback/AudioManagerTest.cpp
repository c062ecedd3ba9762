/*
 * Loads a scene with one AudioManager and two sounds, then checks what reaches the audio device.
 * The manager makes one source per sound during the load, and the tests reach it through the
 * sound's entry in the list. The names in played() show which clip each Play chose.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "tests/support/GameFixture.h"

namespace {

// Names the clips "name#0", "name#1" and so on, so that a played name tells which variant was
// chosen.
Sound MakeSound(const std::string& name, int variants, bool playOnAwake = false) {
  Sound s;
  s.name = name;
  for (int i = 0; i < variants; ++i) s.clips.push_back(std::make_shared<engine::AudioClip>(name + "#" + std::to_string(i), 1.0f));
  s.volume = 0.5f;
  s.playOnAwake = playOnAwake;
  return s;
}

}  // namespace

class AudioManagerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine().scenes().Register("audio", [](engine::Scene& s) {
      auto& audio = s.CreateRoot("audio").AddComponent<AudioManager>();
      // The list is filled after AddComponent has returned, so the sources can only be made later
      // in the load.
      audio.sounds = {MakeSound(SoundTypes::OnMoneyIncrement, 3), MakeSound(SoundTypes::OnCrackSpawn, 1, true)};
    });
    engine().LoadSceneNow("audio");
  }
  std::vector<std::string> played() { return engine().Service<engine::AudioOutput>().device().played(); }
};

TEST_F(AudioManagerTest, EachSoundHasOneSourceThatRestartsWithAFreshClip) {
  AudioManager& audio = *AudioManager::Instance();
  ASSERT_EQ(audio.node().componentCount(), 3u) << "the manager and one source per sound";
  EXPECT_TRUE(played().empty()) << "a play-on-awake source without a clip is silent";
  EXPECT_FLOAT_EQ(audio.sounds[0].source->volume(), 0.5f);
  audio.Play(SoundTypes::OnMoneyIncrement);
  audio.Play(SoundTypes::OnMoneyIncrement);
  ASSERT_EQ(played().size(), 2u);
  EXPECT_EQ(audio.sounds[0].source->clip()->name(), played().back()) << "the second choice is what plays";
  EXPECT_TRUE(audio.sounds[0].source->isPlaying());
  // An unknown name is passed over without a sound and without a log line.
  audio.Play("NoSuchSound");
  EXPECT_EQ(played().size(), 2u);
  EXPECT_TRUE(engine().log().Lines().empty());
  // Only the source's volume changes; the Sound entry keeps the 0.5 it was set up with.
  audio.AdjustVolume(SoundTypes::OnMoneyIncrement, 0.25f);
  EXPECT_FLOAT_EQ(audio.sounds[0].source->volume(), 0.25f);
  EXPECT_FLOAT_EQ(audio.sounds[0].volume, 0.5f);
  audio.StopAll();
  EXPECT_FALSE(audio.sounds[0].source->isPlaying());
}

TEST_F(AudioManagerTest, TheFirstManagerAndItsSourcesOutliveASceneReload) {
  AudioManager* first = AudioManager::Instance();
  // The scene builds a second manager, but the first lives in the persistent scene and stays the
  // Instance. The single root there shows that the second did not join it.
  engine().LoadSceneNow("audio");
  Frames(1);
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(engine().scenes().persistentScene().rootCount(), 1u);
  first->Play(SoundTypes::OnCrackSpawn);
  EXPECT_EQ(played(), (std::vector<std::string>{"OnCrackSpawn#0"}));
}
