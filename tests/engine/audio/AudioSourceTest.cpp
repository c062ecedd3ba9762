#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

namespace {

// A device that writes what reaches it as lines: "play NAME vol pitch loop", "stop N".
class ScriptDevice : public engine::AudioDevice {
 public:
  explicit ScriptDevice(std::vector<std::string>* lines) : lines_(lines) {}

 protected:
  void Output(Voice voice, const std::string& clip, float volume, float pitch, bool loop) override {
    // The voice number comes before the clip name: voice 1 playing coin at volume 0.5 and pitch 1
    // gives "play 1 coin 50 100".
    lines_->push_back("play " + std::to_string(voice) + " " + clip + " " + Num(volume) + " " + Num(pitch) +
                      (loop ? " loop" : ""));
  }
  void Silence(Voice voice) override { lines_->push_back("stop " + std::to_string(voice)); }
  void ChangeVolume(Voice voice, float volume) override {
    lines_->push_back("volume " + std::to_string(voice) + " " + Num(volume));
  }

 private:
  // Whole hundredths, with 0.5 added so the cast rounds to nearest, keep float noise out of the
  // compared strings.
  static std::string Num(float v) { return std::to_string(static_cast<int>(v * 100.0f + 0.5f)); }
  // Not owned: it points at the fixture's vector, which stays readable after the device is handed
  // over.
  std::vector<std::string>* lines_;
};

}  // namespace

// Frames are 1/60 s; the clips last 1 s.
class AudioSourceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine().Service<engine::AudioOutput>().SetDevice(std::make_unique<ScriptDevice>(&device));
    // Must follow SetDevice, because the log is switched on for the device now in place; played()
    // reads it.
    engine().Service<engine::AudioOutput>().device().KeepPlayLog(true);
    Load("s", [&](engine::Scene& s) { node = &s.CreateRoot("sounds"); });
    source = &node->AddComponent<AudioSource>();
    Frames(1);
  }
  std::vector<std::string> played() { return engine().Service<engine::AudioOutput>().device().played(); }

  std::shared_ptr<AudioClip> coin = std::make_shared<AudioClip>("coin", 1.0f);
  std::shared_ptr<AudioClip> crack = std::make_shared<AudioClip>("crack", 1.0f);
  std::vector<std::string> device;
  engine::Node* node = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAndEndsAfterTheClip) {
  engine::Time::SetTimeScale(0.0f);  // sound runs in real time
  source->SetClip(coin);
  source->SetVolume(0.5f);
  source->Play();
  Frames(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  source->Play();
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_TRUE(source->isPlaying());
  // 59 frames stay just inside the one-second clip and two more pass its end, so neither check
  // sits on the exact boundary.
  Frames(59);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(played(), (std::vector<std::string>{"coin", "coin"}));
  // There is no "stop 2": a clip that runs out by itself sends the device nothing, while the
  // restart stopped voice 1.
  EXPECT_EQ(device, (std::vector<std::string>{"play 1 coin 50 100", "stop 1", "play 2 coin 50 100"}));
}

TEST_F(AudioSourceTest, PitchSpeedsTheClipAndALoopPlaysUntilStopped) {
  source->SetClip(coin);
  source->SetPitch(2.0f);
  source->Play();
  // At double pitch the clip lasts 30 frames, so it still plays after 29 and is over after 31.
  Frames(29);
  EXPECT_TRUE(source->isPlaying());
  Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->SetPitch(1.0f);
  source->SetLoop(true);
  source->Play();
  Frames(90);
  EXPECT_TRUE(source->isPlaying());
  // 90 frames are 1.5 s, which wraps to 0.5 s in the second pass.
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  EXPECT_EQ(device.back(), "stop 2");
}

TEST_F(AudioSourceTest, PlaysOnAwakeWhenEnabledAndStopsWhenDisabled) {
  source->SetPlayOnAwake(true);
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());  // no clip: nothing plays, nothing is recorded
  EXPECT_TRUE(played().empty());

  source->SetClip(crack);
  node->SetActive(false);
  node->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  node->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // an inactive source plays nothing
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(played(), std::vector<std::string>{"crack"});
  EXPECT_EQ(device, (std::vector<std::string>{"play 1 crack 100 100", "stop 1"}));
}

TEST_F(AudioSourceTest, AnotherClipStopsThePlayingOneAndVolumeReachesThePlayingVoice) {
  source->SetClip(coin);
  source->Play();
  // Clamped to 1, and still sent to the playing voice as "volume 1 100".
  source->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetClip(crack);
  EXPECT_FALSE(source->isPlaying());
  source->SetVolume(0.25f);  // not playing: nothing reaches the device
  EXPECT_EQ(device, (std::vector<std::string>{"play 1 coin 100 100", "volume 1 100", "stop 1"}));
}
