/*
 * Puts together a small scene in which cracks leak, get welded and report to the boiler, with the
 * real pools, tuning and audio components but simple hand-made templates. SetUp creates the tuning
 * records and starts listening; the test then changes records, counts or flags, and Build hands
 * them to the scene and steps one frame. After that Spawn and PlaceWeld take objects from the
 * pools, SetWaterHeight moves the water against the cracks' rays, and the journals tell what
 * followed.
 */
#pragma once
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Haptics.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/boiler/Crack.h"
#include "game/boiler/Weld.h"
#include "game/core/Channel.h"
#include "game/core/EventManager.h"
#include "game/data/DataManager.h"
#include "game/flow/AudioManager.h"
#include "game/flow/SoundTypes.h"
#include "game/pools/CrackPoolManager.h"
#include "game/pools/WeldPoolManager.h"
#include "tests/support/ChannelJournal.h"
#include "tests/support/GameFixture.h"

// The two numbers must differ: the boiler's trigger mask is built from the first and the tap mask
// from the second, so a shared layer would let a water ray hit a crack's collider or a tap hit the
// water.
inline constexpr int kWaterLayer = 4;
inline constexpr int kCrackLayer = 8;

// A boiler wall for cracks: the tuning records (documented defaults, masks set to the rig's
// layers), a crack pool and a weld pool, the boiler with its crack holder at the origin and
// the water volume, a box on the water layer whose height is the water level. What cracks
// announce to the boiler goes into `heard` as "increase 1 1", "decrease 0.05 1" (fraction,
// level) and "removed"; camera shakes go into `shakes`.
//
// A crack's looks, collider, ray point and weld holder sit one unit in front of its origin
// (towards -z); the ray looks along +z into the water volume, which spans z -0.75..0.75.
class CrackRig : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    boilerData = std::make_shared<BoilerSystemDataSO>();
    weldData = std::make_shared<WeldSystemDataSO>();
    inputData = std::make_shared<InputDataSO>();
    lookA = std::make_shared<engine::Material>("LookA");
    lookB = std::make_shared<engine::Material>("LookB");
    verticalLook = std::make_shared<engine::Material>("Vertical");
    // Hot and cool differ in red, green and blue, so a partly cooled colour can be told from both
    // ends. An even mix, for instance, would be 0.6, 0.35, 0.1.
    hot = std::make_shared<engine::Material>("Hot", engine::Vector4(1.0f, 0.5f, 0.0f, 1.0f));
    cool = std::make_shared<engine::Material>("Cool", engine::Vector4(0.2f, 0.2f, 0.2f, 1.0f));
    boilerData->boilerTriggerMask = engine::LayerMask::Of(kWaterLayer);
    boilerData->crackMaterials = {lookA, lookB};
    boilerData->crackVerticalMaterial = verticalLook;
    weldData->weldHotMaterial = hot;
    weldData->weldCoolMaterial = cool;
    inputData->tapOnCracksMask = engine::LayerMask::Of(kCrackLayer);
    // The notes turn payloads into text during the raise, so a test can compare one ordered list
    // of strings covering the three channels instead of unpacking payloads later.
    heard.Hear(EventManager::OnCrackAffectIncrease, [](const Payload& p) { return Affect("increase", p); });
    heard.Hear(EventManager::OnCrackAffectDecrease, [](const Payload& p) { return Affect("decrease", p); });
    // The crack is looked up at the moment of the raise, and a payload that yields none gives a
    // different text, so a comparison with "removed" fails for it.
    heard.Hear(EventManager::OnCrackRemoved,
               [](const Payload& p) { return p.Get<Crack>(0) ? "removed" : "removed (no crack)"; });
    shakes.Hear(EventManager::OnCameraShake);
  }

  void TearDown() override {
    // Both journals must let go before the base class looks at the channels; their destructors
    // would do so too late.
    heard.StopHearing();
    shakes.StopHearing();
    GameTest::TearDown();  // which checks that every channel is empty
  }

  // %g drops trailing zeros and keeps six significant digits, so 1.0f prints as "1" and 0.05f as
  // "0.05" despite its float rounding. Expected strings in tests depend on this form.
  static std::string Affect(const char* what, const Payload& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %g %d", what, static_cast<double>(p.GetFloat(0)), p.GetInt(1));
    return text;
  }

  // Loads the rig (plus what `extra` adds) and runs its first frame, in which the pools fill.
  void Build(const std::function<void(engine::Scene&)>& extra = {}) {
    // `extra` is captured by value, so the loader holds its own copy and does not depend on the
    // caller's temporary.
    Load("boiler", [this, extra](engine::Scene& s) {
      auto& data = s.CreateRoot("DataManager").AddComponent<DataManager>();
      data.boilerSystemData = boilerData;
      data.weldSystemData = weldData;
      data.inputData = inputData;
      if (withAudio) {
        auto& audio = s.CreateRoot("Audio").AddComponent<AudioManager>();
        // Two sounds are registered, one for a crack appearing and one for a leak, under clip
        // names that differ so a test can tell them apart.
        for (const auto& [name, clip] : {std::pair{SoundTypes::OnCrackSpawn, "crack"}, std::pair{SoundTypes::OnCrackLeak, "hiss"}}) {
          Sound sound;
          sound.name = name;
          sound.clips.push_back(std::make_shared<engine::AudioClip>(clip, 0.5f));
          audio.sounds.push_back(std::move(sound));
        }
      }
      engine::Node& pools = s.CreateRoot("Pools");
      auto& cracks = pools.AddComponent<CrackPoolManager>();
      cracks.poolCount = crackPoolCount;
      // The holder is kept in the rig as well as given to the pool, so a test can look at the
      // nodes beneath it.
      cracks.poolHolder = crackPoolHolder = &pools.CreateChild("CrackPool");
      cracks.poolerTemplate = CrackTemplate();
      engine::Node& weldPools = s.CreateRoot("WeldPools");
      auto& welds = weldPools.AddComponent<WeldPoolManager>();
      welds.poolCount = weldPoolCount;
      welds.poolHolder = weldPoolHolder = &weldPools.CreateChild("WeldPool");
      welds.poolerTemplate = WeldTemplate();

      boiler = &s.CreateRoot("Boiler");
      crackHolder = &boiler->CreateChild("Cracks");
      engine::Node& waterNode = s.CreateRoot("Water");
      waterNode.SetLayer(kWaterLayer);
      water = &waterNode.AddComponent<engine::BoxCollider>();
      water->SetIsTrigger(true);
      SetWaterHeight(1.0f);
      // Runs last, when the pools, boiler, crack holder and water exist and their pointers are
      // set, so an addition may use them.
      if (extra) extra(s);
    });
    Frames(1);
  }

  // The centre sits at half the height, which keeps the bottom at y 0 and moves only the surface.
  // With height 0.4 the centre is 0.2 and the box spans 0 to 0.4, so an unrotated crack at y 0.5
  // that was under water at height 1 is now above it. Needs Build, which creates the collider.
  void SetWaterHeight(float height) {
    water->SetCenter(engine::Vector3(0.0f, height / 2.0f, 0.0f));
    water->SetSize(engine::Vector3(1.5f, height, 1.5f));
  }

  // A crack from the pool, spawned under the crack holder as the spawner does.
  Crack& Spawn(int hp, int level, bool vertical, engine::Vector3 offset = engine::Vector3(0.0f),
               engine::Vector3 rotation = engine::Vector3(0.0f)) {
    Crack* crack = CrackPoolManager::Instance()->FetchFromPool();
    EXPECT_NE(crack, nullptr) << "the crack pool ran dry";
    crack->SpawnFromPool(*crackHolder, offset, rotation, hp, level, vertical, crackHolder);
    return *crack;
  }

  // A weld mark at a world point of the crack, placed as taps and welders place them.
  Weld& PlaceWeld(Crack& crack, engine::Vector3 worldPoint) {
    Weld* weld = WeldPoolManager::Instance()->FetchFromPool();
    EXPECT_NE(weld, nullptr) << "the weld pool ran dry";
    engine::Node& holder = *crack.GetWeldHolder();
    // The mark joins the crack's list before it is spawned; keep this order to match how marks are
    // placed elsewhere.
    crack.AddWeldToList(weld);
    // SpawnFromPool takes a position in the holder's space. For an unrotated crack at the origin
    // the holder lies at z -1.05, so the world point (0.1, 0, -1.05) becomes (0.1, 0, 0).
    weld->SpawnFromPool(holder, holder.InverseTransformPoint(worldPoint), engine::Vector3(0.0f), crack,
                        crack.boilerSpawnParent.get());
    return *weld;
  }

  // Counts 60 frames to the second and rounds to the nearest, so a product just under a whole
  // number does not lose a frame. 0.5 gives 30 frames, while 0.005 gives 0.3 and so no step at
  // all.
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }

  int Haptics(HapticImpact impact) { return engine().Service<engine::Haptics>().count(static_cast<int>(impact)); }

  // The returned function builds a complete crack under the parent it is given. Its references
  // point at children made in the same call, so pooled cracks share no nodes.
  static engine::Template CrackTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
      engine::Node& root = parent.CreateChild("Crack");
      auto& crack = root.AddComponent<Crack>();
      // At z -1 the ray point stands 0.25 in front of the water box, whose near face is at -0.75,
      // so the ray starts outside the water.
      const engine::Vector3 wall(0.0f, 0.0f, -1.0f);
      engine::Node& horizontal = root.CreateChild("CrackHorizontal");
      horizontal.SetLocalPosition(wall);
      engine::Node& vertical = root.CreateChild("CrackVertical");
      vertical.SetLocalPosition(wall);
      engine::Node& collider = root.CreateChild("Collider");
      collider.SetLocalPosition(wall);
      // The layer goes on the node with the box, not on the root, because that is where the tap
      // mask has to match.
      collider.SetLayer(kCrackLayer);
      engine::Node& rayPoint = root.CreateChild("RayPoint");
      rayPoint.SetLocalPosition(wall);
      engine::Node& weldHolder = root.CreateChild("WeldHolder");
      // The extra 0.05 is half the collider's depth of 0.1, which puts the weld holder level with
      // the collider's front face at z -1.05.
      weldHolder.SetLocalPosition(wall - engine::Vector3(0.0f, 0.0f, 0.05f));
      crack.crackHorizontal = &horizontal;
      crack.crackVertical = &vertical;
      crack.crackMRenderer = &horizontal.AddComponent<engine::MeshRenderer>();
      crack.crackVerticalMRenderer = &vertical.AddComponent<engine::MeshRenderer>();
      crack.mainCollider = &collider.AddComponent<engine::BoxCollider>(engine::Vector3(0.0f),
                                                                        engine::Vector3(0.6f, 0.6f, 0.1f));
      crack.rayPoint = &rayPoint;
      crack.weldHolder = &weldHolder;
      crack.waterSplashVFX = &root.CreateChild("Splash").AddComponent<engine::ParticleEffect>();
      crack.waterSplashExtraVFX = &root.CreateChild("SplashExtra").AddComponent<engine::ParticleEffect>();
      return root;
    };
  }

  static engine::Template WeldTemplate() {
    return [](engine::Node& parent) -> engine::Node& {
      engine::Node& root = parent.CreateChild("Weld");
      auto& weld = root.AddComponent<Weld>();
      engine::Node& content = root.CreateChild("Content");
      weld.contentParent = &content;
      weld.weldMRenderer = &content.AddComponent<engine::MeshRenderer>();
      // The collider sits on the root and the renderer on the content child, so scaling or hiding
      // the content leaves the sphere's radius of 0.05 as it is.
      weld.mainCollider = &root.AddComponent<engine::SphereCollider>(engine::Vector3(0.0f), 0.05f);
      return root;
    };
  }

  std::shared_ptr<BoilerSystemDataSO> boilerData;
  std::shared_ptr<WeldSystemDataSO> weldData;
  std::shared_ptr<InputDataSO> inputData;
  std::shared_ptr<engine::Material> lookA, lookB, verticalLook, hot, cool;
  ChannelJournal heard;
  ChannelJournal shakes;  // a shake's payload: [0] big
  // This flag and the two pool counts are read while Build loads the scene, so a test must change
  // them before calling it.
  bool withAudio = true;
  int crackPoolCount = 4;
  int weldPoolCount = 12;

  // These pointers are null until Build and refer to nodes and a component that belong to the
  // scene.
  engine::Node* crackPoolHolder = nullptr;
  engine::Node* weldPoolHolder = nullptr;
  engine::Node* boiler = nullptr;
  engine::Node* crackHolder = nullptr;
  engine::BoxCollider* water = nullptr;
};
