#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"
#include "game/core/EventManager.h"
#include "game/pools/WelderPoolManager.h"
#include "game/weld/Route.h"
#include "game/weld/Welder.h"
#include "tests/support/CrackRig.h"

// The crack rig plus the weld system's units: a welder pool with one stock per merge level
// (templates with a trail, two effects, an animator and a ray point looking to the welder's
// left, which is the inside of the rig's circles), and routes made from a template whose
// path is a closed circle of 16 points, radius 3, around the route's origin. What routes and
// welders announce goes into `welds`; with `rebind` set a finished path is answered as the
// weld system does: the welder goes onto the next route's path at the excess distance.
class WeldUnitRig : public CrackRig {
 protected:
  static constexpr int kWallLayer = 9;
  static constexpr int kLevels = 5;

  void SetUp() override {
    CrackRig::SetUp();
    weldData->rotateSpeedMergePowFactor = 1.5f;  // the scene's value
    weldData->routeWelderCapacity = 3;
    weldData->weldingMask = engine::LayerMask::Of(kCrackLayer) | engine::LayerMask::Of(kWallLayer);
    weldPoolCount = 60;
    welds.Hear(EventManager::OnWelderFinishedPath, [this](const Payload& p) { Rebind(p); });
    welds.Hear(EventManager::OnWelderCreated);
    welds.Hear(EventManager::OnWelderRemoved);
  }

  void TearDown() override {
    welds.StopHearing();
    CrackRig::TearDown();
  }

  // The payloads announced, in order: finished [0] welder, [1] path index, [2] excess
  // distance; created [0] welder, [1] counted in the layout; removed [0] welder.
  std::vector<Payload> Finished() const { return welds.Values(EventManager::OnWelderFinishedPath); }
  std::vector<Payload> Created() const { return welds.Values(EventManager::OnWelderCreated); }
  std::vector<Payload> Removed() const { return welds.Values(EventManager::OnWelderRemoved); }

  void Rebind(const Payload& p) {
    Welder* welder = p.Get<Welder>(0);
    if (!rebind || routes.empty() || !welder) return;
    const int next = (p.GetInt(1) + 1) % static_cast<int>(routes.size());
    welder->InitPathMovementVariables(routes[static_cast<std::size_t>(next)]->GetPath(), next, p.GetFloat(2));
  }

  void BuildWeld() {
    Build([this](engine::Scene& s) {
      engine::Node& pools = s.CreateRoot("WelderPools");
      auto& welders = pools.AddComponent<WelderPoolManager>();
      for (int level = 1; level <= kLevels; ++level) {
        welders.poolCounts.push_back(welderPoolCounts[static_cast<std::size_t>(level - 1)]);
        welders.poolHolders.emplace_back(&pools.CreateChild("Level" + std::to_string(level)));
        welders.poolerTemplates.push_back(WelderTemplate());
      }
      routesHolder = &s.CreateRoot("Routes");
    });
  }

  // A route under the routes holder, initialised as the weld system does, without a welder.
  Route& MakeRoute(float height = 0.0f) {
    engine::Node& root = routesHolder->CreateChild("Route");
    auto& route = root.AddComponent<Route>();
    route.path = &root.AddComponent<engine::PathCreator>(CirclePath());
    route.welderHolder = &root.CreateChild("Welders");
    route.Initialize(height, true, static_cast<int>(routes.size()), false, 1);
    routes.push_back(&route);
    return route;
  }

  Welder& Create(Route& route, int level) {
    Welder* welder = route.CreateWelder(level, true);
    EXPECT_NE(welder, nullptr) << "the welder pool ran dry at level " << level;
    return *welder;
  }

  // Takes the welder off its path and stands it at `position`, its cast looking along `look`.
  static void Hold(Welder& welder, engine::Vector3 position, engine::Vector3 look) {
    welder.ResetPathMovementVariables();
    welder.node().SetPosition(position);
    welder.rayPoint->SetRotation(engine::math::LookRotation(look));
  }

  static void Tap() { EventManager::OnIncreaseWelderSpeed.Raise(Payload()); }

  static float Dt() { return engine::Time::deltaTime(); }

  static engine::BezierPath CirclePath() { return engine::BezierPath(engine::CircleAnchors(16, 3.0f), true); }

  static engine::Template WelderTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
      engine::Node& root = parent.CreateChild("Welder");
      auto& welder = root.AddComponent<Welder>();
      welder.speedMultiplierTrail = &root.AddComponent<engine::Trail>();
      welder.welderVFX = &root.CreateChild("WelderVFX").AddComponent<engine::ParticleEffect>();
      welder.welderHitVFX = &root.CreateChild("WelderHitVFX").AddComponent<engine::ParticleEffect>();
      engine::Node& model = root.CreateChild("Model");
      welder.modelParent = &model;
      welder.welderModelAnimator = &model.AddComponent<engine::Animator>();
      engine::Node& rayPoint = root.CreateChild("RayPoint");
      rayPoint.SetLocalEulerAngles(engine::Vector3(0.0f, -90.0f, 0.0f));
      welder.rayPoint = &rayPoint;
      return root;
    };
  }

  ChannelJournal welds;
  std::vector<Route*> routes;  // the routes made, for the hand-over
  bool rebind = false;
  std::vector<int> welderPoolCounts{4, 2, 2, 2, 1};
  engine::Node* routesHolder = nullptr;
};
