/*
 * Sets up a single boiler scene whose water can be driven frame by frame and watched through its
 * channels. A test adjusts the tuning made in SetUp, calls Build, then raises sale or leak events
 * and steps frames. Results come back two ways: the journal holds what was announced and when,
 * while the small readers look at the mesh weight and volume scale, and need Build to have run.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/boiler/BoilerSystemController.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/economy/UpgradeManager.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"

// A tank with its water volume, fill mesh, stream and fountain, on the documented tuning
// defaults (a test may change `data` before Build). What the tank announces on its four
// channels goes into `heard`.
class BoilerWaterTest : public GameTest {
 protected:
  static inline EventManager::Event& filling = EventManager::OnWaterStartsFilling;
  static inline EventManager::Event& emptying = EventManager::OnWaterStartsEmptying;
  static inline EventManager::Event& amount = EventManager::OnSendCurrentWaterFillAmount;  // [0] fraction
  static inline EventManager::Event& sellable = EventManager::OnWaterSellStateUpdate;      // [0] sellable

  void SetUp() override {
    GameTest::SetUp();
    data = std::make_shared<BoilerSystemDataSO>();
  }
  void TearDown() override {
    // The journal's own destructor would unsubscribe too, but it runs after TearDown, so the base
    // check would still find these hearers.
    heard.StopHearing();
    GameTest::TearDown();  // which checks that every channel is empty
  }

  void Build() {
    Load("boiler", [this](engine::Scene& s) {
      engine::Node& boiler = s.CreateRoot("Boiler");
      controller = &boiler.AddComponent<BoilerSystemController>();
      engine::Node& volume = boiler.CreateChild("WaterVolume");
      auto& collider = volume.AddComponent<engine::BoxCollider>();
      auto& fill = boiler.CreateChild("Water").AddComponent<engine::SkinnedMeshRenderer>();
      fill.SetMesh(WaterMesh());
      auto& stream = boiler.CreateChild("UpWaterfall").AddComponent<engine::ParticleEffect>();
      engine::Node& fountain = boiler.CreateChild("Fountain");
      auto& animator = fountain.AddComponent<engine::Animator>();
      auto& fountainWater = fountain.AddComponent<engine::ParticleEffect>();
      fountainWater.SetLooping(false);

      controller->boilerSystemData = data;
      // The node that carries the box is wired as well as the box itself, because the water level
      // is read from the node's scale (see VolumeScaleY).
      controller->boilerColliderTransform = &volume;
      controller->boilerCollider = &collider;
      controller->upWaterfallLoopVFX = &stream;
      controller->boilerFillSmRenderer = &fill;
      controller->sellFountainAnimator = &animator;
      controller->sellFountainWaterVFX = &fountainWater;
      controller->cracksHolder = &boiler.CreateChild("Cracks");
    });
  }

  // Two vertices are enough, since the tests read the blend weight and not the picture. "Fill" is
  // the first shape added, hence index 0 in ShownWeight, and needs one offset per vertex.
  static std::shared_ptr<engine::Mesh> WaterMesh() {
    auto mesh = std::make_shared<engine::Mesh>("Water");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    mesh->AddBlendShape("Fill", {{0, 1, 0}, {0, 1, 0}});
    return mesh;
  }

  // Steps until the tank announces a new fill cycle (at most `limit` frames); returns the
  // frame it was heard in, or -1.
  std::int64_t FramesUntilFilling(int limit) {
    // Announcements heard before the call are skipped by starting at the journal's present size.
    // The result is the engine's frame number, not a count of steps; subtract an earlier Now() to
    // get the frames that passed.
    const std::size_t from = heard.size();
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      const auto started = heard.Since(from, filling);
      if (!started.empty()) return started.front().frame;
    }
    return -1;
  }

  static void Sell() { UpgradeManager::OnSomethingUpgrade.Raise(UpgradeTypes::Sell, nullptr); }
  // Slot 0 is the fraction and slot 1 the crack's level, the order hearers read them in. A start
  // carries 1.0 and a stop 0.5, so the two do not carry equal amounts.
  static void CrackStartsLeaking(int level) { EventManager::OnCrackAffectIncrease.Raise(Payload::Of(1.0f, level)); }
  static void CrackStopsLeaking(int level) { EventManager::OnCrackAffectDecrease.Raise(Payload::Of(0.5f, level)); }

  float ShownWeight() const { return controller->boilerFillSmRenderer->GetBlendShapeWeight(0); }
  float VolumeScaleY() const { return controller->boilerColliderTransform->localScale().y; }
  static std::int64_t Now() { return engine::Time::frameCount(); }

  std::shared_ptr<BoilerSystemDataSO> data;
  // Subscribes while the fixture is being constructed, so what is announced during Build is
  // already recorded.
  ChannelJournal heard{filling, emptying, amount, sellable};
  // Null until Build; the boiler node owns the component.
  BoilerSystemController* controller = nullptr;
};
