/*
 * Checks two kinds of feedback, device vibration and camera shake, by stepping frames of 1/60 s
 * and reading the state after them. The vibration tests compare the haptics counter, which rises
 * with each request, with the log, which gets a line only when debugging is asked for. The shake
 * tests raise channels that CameraController listens to and follow the noise gain, the offset and
 * the follow target of the virtual camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/CameraOffset.h"
#include "engine/render/VirtualCamera.h"
#include "game/flow/CameraController.h"
#include "game/flow/VibrationManager.h"
#include "tests/support/GameFixture.h"

class VibrationTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Load("empty", [](engine::Scene&) {});
  }
  // Returns every log line whatever its level, so a stray warning would also fail the comparisons.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& l : engine().log().Lines()) out.push_back(l.text);
    return out;
  }
};

TEST_F(VibrationTest, SingleImpactCountsTheRequestAndLogsOnlyWhenDebugging) {
  VibrationManager::SingleImpact(HapticImpact::Heavy, true);
  VibrationManager::SingleImpact(HapticImpact::Heavy, false);
  VibrationManager::SingleImpact(HapticImpact::Medium, true);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"Detected Heavy Vibration.", "Detected Medium Vibration."}));
  EXPECT_EQ(engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Heavy)), 2);
  EXPECT_EQ(engine().Service<engine::Haptics>().count(static_cast<int>(HapticImpact::Medium)), 1);
}

TEST_F(VibrationTest, MultipleImpactSpacesTheVibrationsInRealTime) {
  // Stops game time, so only a series timed by the real clock can go past its first impact.
  engine::Time::SetTimeScale(0.0f);
  VibrationManager::MultipleImpact(HapticImpact::Light, 3, 0.1f, true);
  std::vector<std::size_t> countAtFrame;
  for (int frame = 0; frame < 15; ++frame) {
    Frames(1);
    // Entry i is the count after i + 1 frames. A gap of 0.1 s is six frames, so the second impact
    // is expected by entry 6 and the third by entry 12; entries 5 and 11 are left unchecked
    // because rounding may move an impact by a frame.
    countAtFrame.push_back(Lines().size());
  }
  EXPECT_EQ(countAtFrame[0], 1u) << "the first at once (the next tween update)";
  EXPECT_EQ(countAtFrame[4], 1u);
  EXPECT_EQ(countAtFrame[6], 2u) << "0.1 s of real time later, though game time stands still";
  EXPECT_EQ(countAtFrame[12], 3u);
  EXPECT_EQ(engine().Service<engine::Haptics>().count(0), 3);
}

class CameraShakeTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    data = std::make_shared<CameraDataSO>();
    // The controller is given only the virtual camera and has to find the offset and noise
    // components on its node. The offset starts at (1, 2, 3) so that setting it to zero can be
    // seen.
    Load("camera", [this](engine::Scene& s) {
      engine::Node& mainCamera = s.CreateRoot("Main Camera");
      mainCamera.SetTag("MainCamera");
      mainCamera.AddComponent<engine::Camera>();
      engine::Node& virtualCamera = s.CreateRoot("CM vcam1");
      auto& vcam = virtualCamera.AddComponent<engine::VirtualCamera>();
      virtualCamera.AddComponent<engine::CameraOffset>().SetOffset({1, 2, 3});
      virtualCamera.AddComponent<engine::CameraNoise>().SetAmplitudeGain(0.0f);
      controller = &s.CreateRoot("CameraController").AddComponent<CameraController>();
      controller->cameraData = data;
      controller->cam1Main = &vcam;
    });
    Frames(1);
  }
  float Gain() const { return controller->cam1NoiseChannel->amplitudeGain(); }
  std::shared_ptr<CameraDataSO> data;
  CameraController* controller = nullptr;
};

TEST_F(CameraShakeTest, CreationFindsTheExtensionsAndTheFirstFrameZeroesTheOffset) {
  ASSERT_TRUE(controller->cam1Offsetter && controller->cam1NoiseChannel && controller->cam);
  EXPECT_EQ(controller->cam1Offsetter->offset(), engine::Vector3(0, 0, 0));
}

TEST_F(CameraShakeTest, AShakeRisesToItsPeakFallsToZeroAndASecondOneCutsItOff) {
  // True asks for the big shake. It rises for 9 frames and falls for 9, which makes 0.3 s in all.
  EventManager::OnCameraShake.Raise(Payload::Of(true));
  Frames(9);  // 0.15 s: the peak
  EXPECT_NEAR(Gain(), data->bigShakeValue, 1e-4f);
  Frames(9);
  EXPECT_NEAR(Gain(), 0.0f, 1e-4f);
  EventManager::OnCameraShake.Raise(Payload::Of(false));
  // Six of the nine frames of the rise, so the gain is above zero but the peak is still to come
  // when the next request cuts in.
  Frames(6);  // 0.1 s into the rise
  const float cut = Gain();
  EXPECT_GT(cut, 0.0f);
  EventManager::OnCameraShake.Raise(Payload::Of(false));
  Frames(1);
  EXPECT_GE(Gain(), cut) << "the new shake rises from where the old one was cut";
  // With the frame before, this makes 18 frames, the full 0.3 s counted from the second request.
  Frames(17);
  EXPECT_NEAR(Gain(), 0.0f, 1e-4f) << "still 0.3 s after the second request";
}

TEST_F(CameraShakeTest, NoShakeWhenShakingIsOffAndAMissingTargetWarns) {
  data->useCameraShake = false;
  // A gain set by hand would be overwritten by a shake, so finding 0.7 again after ten frames
  // shows that none ran.
  controller->cam1NoiseChannel->SetAmplitudeGain(0.7f);
  controller->Shake(true);
  Frames(10);
  EXPECT_FLOAT_EQ(Gain(), 0.7f);
  engine::Node& target = engine().scenes().activeScene()->CreateRoot("target");
  EventManager::SendCameraTarget.Raise(Payload::Of(&target));
  EXPECT_EQ(controller->cam1Main->follow(), &target);
  EXPECT_EQ(controller->cam1Main->priority(), 1);
  engine::Node& gone = engine().scenes().activeScene()->CreateRoot("gone");
  // The payload is made while the node is alive and raised after its destruction. The controller
  // has to notice this, keep the earlier target and log a line.
  const Payload stale = Payload::Of(&gone);
  engine::Destroy(&gone);
  EventManager::SendCameraTarget.Raise(stale);
  EXPECT_EQ(controller->cam1Main->follow(), &target);
  ASSERT_FALSE(engine().log().Lines().empty());
  EXPECT_EQ(engine().log().Lines().back().text, "Couldtn fetch camera target !");
}
