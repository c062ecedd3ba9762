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
#include "tests/support/EngineFixture.h"

// One announcement of the tank, with the frame it was heard in.
struct Heard {
  std::string channel;  // "Filling", "Emptying", "Amount" or "Sellable"
  float value = 0.0f;   // Amount: the fraction; Sellable: 1 or 0
  std::int64_t frame = 0;
};

// Hears the tank's four channels and keeps what it heard, in order.
class TankHearer {
 public:
  TankHearer() { Register(true); }
  ~TankHearer() { Register(false); }
  TankHearer(const TankHearer&) = delete;
  TankHearer& operator=(const TankHearer&) = delete;

  std::vector<Heard> heard;

  // Everything heard from index `from` on, on one channel or (empty name) on all.
  std::vector<Heard> Since(std::size_t from, const std::string& channel = "") const {
    std::vector<Heard> out;
    for (std::size_t i = from; i < heard.size(); ++i) {
      if (channel.empty() || heard[i].channel == channel) out.push_back(heard[i]);
    }
    return out;
  }
  std::vector<Heard> Of(const std::string& channel) const { return Since(0, channel); }

 private:
  void Register(bool on) {
    EventManager::OnWaterStartsFilling.Set(on, this, &TankHearer::Filling);
    EventManager::OnWaterStartsEmptying.Set(on, this, &TankHearer::Emptying);
    EventManager::OnSendCurrentWaterFillAmount.Set(on, this, &TankHearer::Amount);
    EventManager::OnWaterSellStateUpdate.Set(on, this, &TankHearer::Sellable);
  }
  void Note(const char* channel, float value) { heard.push_back({channel, value, engine::Time::frameCount()}); }
  void Filling(const Payload&) { Note("Filling", 0.0f); }
  void Emptying(const Payload&) { Note("Emptying", 0.0f); }
  void Amount(const Payload& p) { Note("Amount", p.GetFloat(0)); }
  void Sellable(const Payload& p) { Note("Sellable", p.GetBool(0) ? 1.0f : 0.0f); }
};

// A tank with its water volume, fill mesh, stream and fountain, on the documented tuning
// defaults (a test may change `data` before Build).
class BoilerWaterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    data = std::make_shared<BoilerSystemDataSO>();
    hearer = std::make_unique<TankHearer>();
  }
  void TearDown() override {
    hearer.reset();
    EngineTest::TearDown();  // which checks that every channel is empty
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
      controller->boilerColliderTransform = &volume;
      controller->boilerCollider = &collider;
      controller->upWaterfallLoopVFX = &stream;
      controller->boilerFillSmRenderer = &fill;
      controller->sellFountainAnimator = &animator;
      controller->sellFountainWaterVFX = &fountainWater;
      controller->cracksHolder = &boiler.CreateChild("Cracks");
    });
  }

  static std::shared_ptr<engine::Mesh> WaterMesh() {
    auto mesh = std::make_shared<engine::Mesh>("Water");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    mesh->AddBlendShape("Fill", {{0, 1, 0}, {0, 1, 0}});
    return mesh;
  }

  // Steps until the tank announces a new fill cycle (at most `limit` frames); returns the
  // frame it was heard in, or -1.
  std::int64_t FramesUntilFilling(int limit) {
    const std::size_t from = hearer->heard.size();
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      const auto filling = hearer->Since(from, "Filling");
      if (!filling.empty()) return filling.front().frame;
    }
    return -1;
  }

  static void Sell() { UpgradeManager::OnSomethingUpgrade.Raise(UpgradeTypes::Sell, nullptr); }
  static void CrackStartsLeaking(int level) { EventManager::OnCrackAffectIncrease.Raise(Payload::Of(1.0f, level)); }
  static void CrackStopsLeaking(int level) { EventManager::OnCrackAffectDecrease.Raise(Payload::Of(0.5f, level)); }

  float ShownWeight() const { return controller->boilerFillSmRenderer->GetBlendShapeWeight(0); }
  float VolumeScaleY() const { return controller->boilerColliderTransform->localScale().y; }
  static std::int64_t Now() { return engine::Time::frameCount(); }

  std::shared_ptr<BoilerSystemDataSO> data;
  std::unique_ptr<TankHearer> hearer;
  BoilerSystemController* controller = nullptr;
};
