#include "scene/kit/KitScene.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/dynamics/Joint.h"
#include "engine/physics/dynamics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/samples/money/PlayerSample.h"
#include "game/input/InputController.h"
#include "game/kit/helpers/GroundChecker.h"
#include "game/kit/helpers/PointDrawer.h"
#include "game/kit/helpers/RotatingObjectModule.h"
#include "game/kit/helpers/RotationLockerModule.h"
#include "game/kit/helpers/SelectionBaseUtil.h"
#include "game/kit/helpers/TargetFollower.h"
#include "game/kit/move/PathDetector.h"
#include "game/kit/move/PathFollower.h"
#include "game/kit/move/PathFollowerMove.h"
#include "game/kit/paths/AutoPathGenerator.h"
#include "game/kit/paths/MiddlePartAnchors.h"
#include "game/kit/paths/MultiplePathGenerator.h"
#include "game/kit/paths/PathPieces.h"
#include "game/kit/ragdoll/CharacterRagdollHandler.h"
#include "game/kit/ragdoll/ObjectRagdollHandler.h"
#include "scene/Layers.h"
#include "scene/SceneParts.h"
#include "scene/kit/KitArt.h"
#include "scene/kit/KitDirector.h"
#include "scene/kit/KitScreen.h"
#include "scene/kit/RagdollTapper.h"

namespace scene {
namespace {

using engine::Vector3;
using engine::Vector4;

const Vector4 kAsphalt{0.28f, 0.30f, 0.34f, 1.0f};
const Vector4 kGrass{0.30f, 0.52f, 0.32f, 1.0f};
const Vector4 kPad{0.85f, 0.62f, 0.20f, 1.0f};
const Vector4 kRunner{0.20f, 0.55f, 0.95f, 1.0f};
const Vector4 kSkin{0.95f, 0.76f, 0.60f, 1.0f};
const Vector4 kShirt{0.85f, 0.25f, 0.22f, 1.0f};
const Vector4 kCrate{0.62f, 0.43f, 0.24f, 1.0f};

constexpr float kRoadWidth = 6.0f;
constexpr float kPieceLength = 10.0f;
// The grass lies a little below the road, and what stands on it stands at this height.
constexpr float kGroundTop = -0.1f;

// How the rigs' parts move once opened: the fractions of their speed and spin the air takes
// each second, and the speed (units a second) and spin (radians a second) below which a
// part counts as at rest. A figure of jointed boxes fallen in a heap keeps shivering at its
// contacts, at spins up to about 1.3 radians a second now and then, which must not keep it
// awake; with these, over 200 seeds, a thrown figure is asleep within 7.25 seconds of the
// tap (within 4.75 mostly) and the crates within 5.5.
constexpr float kPartLinearDamping = 0.1f;
constexpr float kPartAngularDamping = 0.5f;
constexpr float kPartSleepSpeed = 1.2f;
constexpr float kPartSleepSpin = 2.5f;

// A flat pad just below the road's level (where the two meet the road draws on top), drawn
// and solid, with its centre `length` / 2 ahead.
engine::Node& Pad(engine::Node& parent, const char* name, float length, Vector4 colour) {
  engine::Node& pad = parent.CreateChild(name);
  engine::Node& slab = pad.CreateChild("Slab");
  // The slab is a child so that the pad's own origin stays at its near end, at road level. With
  // the pad at height 0 the slab's top is at -0.09 + 0.05 = -0.04, under the road but above the
  // ground's top at -0.1.
  slab.SetLocalPosition({0.0f, -0.09f, length * 0.5f});
  kit::DrawBox(slab, {kRoadWidth, 0.1f, length}, colour);
  slab.AddComponent<engine::BoxCollider>(Vector3(0.0f), Vector3(kRoadWidth, 0.1f, length));
  slab.SetLayer(kit::kRoadLayer);
  return pad;
}

// A middle piece: a straight pad with its end anchor at its far end.
engine::Template MiddlePiece() {
  return [](engine::Node& parent) -> engine::Node& {
    engine::Node& piece = Pad(parent, "Middle Piece", kPieceLength, kPad);
    engine::Node& end = piece.CreateChild("End Anchor");
    end.SetLocalPosition({0.0f, 0.0f, kPieceLength});
    piece.AddComponent<MiddlePartAnchors>().endAnchorTransform = &end;
    // The runner's path across the piece, from its start to its end anchor: the road on
    // either side ends or begins over the piece, so the runner's detector finds this path
    // where the road before it ends and the next road where it ends itself.
    engine::BezierPath across({Vector3(0.0f), end.localPosition()});
    across.SetNormalsAngle(pathpieces::kRoadNormalsAngle);
    piece.AddComponent<engine::PathCreator>(std::move(across));
    end.AddComponent<PointDrawer>().range = 0.3f;
    return piece;
  };
}

engine::Template EndPiece(const char* name) {
  // The name is captured as a bare pointer, so it must outlive the template, as a string literal
  // does.
  return [name](engine::Node& parent) -> engine::Node& { return Pad(parent, name, 4.0f, kGrass); };
}

MultiplePathGenerator& BuildRoad(engine::Scene& scene) {
  engine::Node& ground = scene.CreateRoot("Ground");
  ground.SetLocalPosition({0.0f, kGroundTop - 0.5f, 60.0f});
  kit::DrawBox(ground, {80.0f, 1.0f, 220.0f}, kGrass * Vector4(0.8f, 0.8f, 0.8f, 1.0f));
  ground.AddComponent<engine::BoxCollider>(Vector3(0.0f), Vector3(80.0f, 1.0f, 220.0f));

  auto& road = scene.CreateRoot("Road").AddComponent<MultiplePathGenerator>();
  road.amountOfPathsToGenerate = 3;
  road.middleParts = {MiddlePiece()};
  road.startPieceTemplate = EndPiece("Start Piece");
  road.finishPieceTemplate = EndPiece("Finish Piece");
  road.roadMaterial = kit::Paint("Road", kAsphalt);
  road.setUpAutoPath = [](AutoPathGenerator& generator) {
    generator.pathLength = 40.0f;
    generator.amountOfPoints = 5;
    generator.xRandomness = 3.0f;
    generator.roadWidth = kRoadWidth;
  };
  return road;
}

// The runner: the path follower on the root with its detector on a child, the mover below
// the root (its local x is the lane), the model below that. It runs while a finger is down.
PathFollowerMove& BuildRunner(engine::Scene& scene) {
  engine::Node& runner = scene.CreateRoot("Runner");
  runner.SetLocalPosition({0.0f, 0.0f, 1.0f});
  engine::Node& mover = runner.CreateChild("Mover");
  engine::Node& model = mover.CreateChild("Model");
  engine::Node& body = model.CreateChild("Body");
  body.SetLocalPosition({0.0f, 0.9f, 0.0f});
  kit::DrawBox(body, {0.8f, 1.8f, 0.6f}, kRunner);
  engine::Node& nose = model.CreateChild("Nose");
  nose.SetLocalPosition({0.0f, 1.5f, 0.4f});
  kit::DrawBox(nose, {0.3f, 0.2f, 0.3f}, kSkin);

  auto& move = mover.AddComponent<PathFollowerMove>();
  move.playerModel = &model;
  move.moveData.verticalMovementSpeed = 6.0f;
  move.moveData.horizontalMovementSpeed = 0.02f;  // lane units per pixel of drag
  move.moveData.useRotation = true;
  move.positionLimit = kRoadWidth * 0.5f - 0.5f;
  runner.AddComponent<PathFollower>();
  // The detector looks down from a little above the road: a ray that starts on the road's
  // surface, where the runner's node rides, finds the road or misses it by a rounding.
  engine::Node& detector = runner.CreateChild("Path Detector");
  detector.SetLocalPosition({0.0f, 0.5f, 0.0f});
  detector.AddComponent<PathDetector>();
  auto& ground = runner.AddComponent<GroundChecker>();
  ground.groundMask = engine::LayerMask::Of(kit::kRoadLayer);
  runner.AddComponent<SelectionBaseUtil>();
  runner.AddComponent<MoneySystem::PlayerSample>();
  return move;
}

// One part of a rig: a box or a sphere with its body of the given mass, damped and put to
// sleep as above, drawn.
engine::Node& Part(engine::Node& parent, const char* name, const Vector3& at, const Vector3& size, Vector4 colour,
                   float mass, bool sphere = false) {
  engine::Node& part = parent.CreateChild(name);
  part.SetPosition(at);
  if (sphere) {
    part.SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>().SetMaterial(kit::Paint(name, colour));
    part.AddComponent<engine::SphereCollider>(Vector3(0.0f), 0.5f);
  } else {
    kit::DrawBox(part, size, colour);
    part.AddComponent<engine::BoxCollider>(Vector3(0.0f), size);
  }
  auto& body = part.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  body.SetDamping(kPartLinearDamping, kPartAngularDamping);
  body.SetSleepThresholds(kPartSleepSpeed, kPartSleepSpin);
  return part;
}

// Joins `part` to the body of `to` at a point in world space. Both nodes need their bodies and
// final places first, because the anchor is turned into the part's own space here. The torso, at
// height 1.45 and tied at 1.15, gets the anchor (0, -0.3, 0), the middle of its bottom face.
void Tie(engine::Node& part, engine::Node& to, const Vector3& worldAnchor) {
  auto& joint = part.AddComponent<engine::Joint>();
  joint.SetConnectedBody(to.GetComponent<engine::Rigidbody>());
  joint.SetAnchor(part.InverseTransformPoint(worldAnchor));
}

// A figure of boxes, its parts jointed to the pelvis and torso and weighed in a person's
// proportions (12.6 in all: the opening's pushes throw it two to four units up and a unit
// away), standing on the grass at the world's origin; returns its root.
engine::Node& BuildCharacter(engine::Scene& scene) {
  const Vector3 at(0.0f, kGroundTop, 0.0f);
  engine::Node& root = scene.CreateRoot("Character");
  root.SetLocalPosition(at);
  auto& animator = root.AddComponent<engine::Animator>();
  engine::Node& pelvis = Part(root, "Pelvis", at + Vector3(0, 1.0f, 0), {0.5f, 0.3f, 0.3f}, kShirt, 2.4f);
  engine::Node& torso = Part(pelvis, "Torso", at + Vector3(0, 1.45f, 0), {0.55f, 0.6f, 0.32f}, kShirt, 3.6f);
  engine::Node& head = Part(torso, "Head", at + Vector3(0, 1.98f, 0), {0.4f, 0.4f, 0.4f}, kSkin, 1.2f, true);
  engine::Node& legL = Part(pelvis, "Leg L", at + Vector3(-0.14f, 0.45f, 0), {0.18f, 0.8f, 0.2f}, kAsphalt, 1.8f);
  engine::Node& legR = Part(pelvis, "Leg R", at + Vector3(0.14f, 0.45f, 0), {0.18f, 0.8f, 0.2f}, kAsphalt, 1.8f);
  engine::Node& armL = Part(torso, "Arm L", at + Vector3(-0.42f, 1.45f, 0), {0.16f, 0.6f, 0.16f}, kSkin, 0.9f);
  engine::Node& armR = Part(torso, "Arm R", at + Vector3(0.42f, 1.45f, 0), {0.16f, 0.6f, 0.16f}, kSkin, 0.9f);
  Tie(torso, pelvis, at + Vector3(0, 1.15f, 0));
  Tie(head, torso, at + Vector3(0, 1.76f, 0));
  Tie(legL, pelvis, at + Vector3(-0.14f, 0.85f, 0));
  Tie(legR, pelvis, at + Vector3(0.14f, 0.85f, 0));
  Tie(armL, torso, at + Vector3(-0.36f, 1.72f, 0));
  Tie(armR, torso, at + Vector3(0.36f, 1.72f, 0));

  auto& handler = root.AddComponent<CharacterRagdollHandler>();
  handler.activeRigPartMask = engine::LayerMask::Of(kit::kRigClosedLayer);
  handler.passiveRigPartMask = engine::LayerMask::Of(kit::kRigOpenLayer);
  handler.pelvisTransform = &pelvis;
  handler.animator = &animator;
  return root;
}

// Crates stacked on the grass at the world's origin, blown apart as one object when
// opened; returns their root.
engine::Node& BuildCrates(engine::Scene& scene) {
  const Vector3 at(0.0f, kGroundTop, 0.0f);
  engine::Node& root = scene.CreateRoot("Crates");
  root.SetLocalPosition(at);
  int n = 0;
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 3 - row; ++i) {
      const Vector3 place = at + Vector3(-0.55f * static_cast<float>(2 - row) + 1.1f * static_cast<float>(i),
                                         0.5f + 1.0f * static_cast<float>(row), 0.0f);
      const std::string name = "Crate " + std::to_string(++n);
      Part(root, name.c_str(), place, {1.0f, 1.0f, 1.0f}, kCrate, 1.0f);
    }
  }
  auto& handler = root.AddComponent<ObjectRagdollHandler>();
  handler.activeRigPartMask = engine::LayerMask::Of(kit::kRigClosedLayer);
  handler.passiveRigPartMask = engine::LayerMask::Of(kit::kRigOpenLayer);
  handler.rootTransform = &root;
  return root;
}

// A turning post on the grass with a flag that keeps its own world turn; returns it.
engine::Node& BuildTurningPost(engine::Scene& scene) {
  engine::Node& post = scene.CreateRoot("Turning Post");
  post.SetLocalPosition({0.0f, kGroundTop + 1.5f, 0.0f});
  kit::DrawBox(post, {0.6f, 3.0f, 0.6f}, kPad);
  post.AddComponent<RotatingObjectModule>().rotationSpeed = {0.0f, 90.0f, 0.0f};
  engine::Node& arm = post.CreateChild("Arm");
  arm.SetLocalPosition({0.9f, 1.2f, 0.0f});
  kit::DrawBox(arm, {1.2f, 0.2f, 0.2f}, kShirt);
  engine::Node& flag = arm.CreateChild("Flag");
  flag.SetLocalPosition({0.6f, 0.4f, 0.0f});
  kit::DrawBox(flag, {0.1f, 0.6f, 0.6f}, kRunner);
  flag.AddComponent<RotationLockerModule>().targetRot = {0.0f, 0.0f, 0.0f};
  return post;
}

// The camera behind and above the runner, carried by a follower.
void BuildCamera(engine::Scene& scene, engine::Node& runner) {
  engine::Node& rig = scene.CreateRoot("Camera Rig");
  rig.AddComponent<TargetFollower>().targetTransform = &runner;
  engine::Node& camera = rig.CreateChild("Main Camera");
  camera.SetTag("MainCamera");
  camera.SetLocalPosition({0.0f, 8.5f, -11.0f});
  camera.SetLocalEulerAngles({32.0f, 0.0f, 0.0f});
  camera.AddComponent<engine::Camera>().SetFieldOfView(60.0f);
}

}  // namespace

void RegisterKitScene(engine::SceneManager& scenes, std::shared_ptr<const TuningSet> tuning) {
  auto art = MakeSceneArt();
  SceneAssets assets{WithSceneReferences(*tuning, *art), art, MakeScreenArt()};
  scenes.Register(kKitSceneName, [assets](engine::Scene& scene) {
    layers::NameLayers();
    engine::Layers::SetName(kit::kRoadLayer, "Road");
    engine::Layers::SetName(kit::kRigClosedLayer, "Rig Closed");
    engine::Layers::SetName(kit::kRigOpenLayer, "Rig Open");
    MultiplePathGenerator& road = BuildRoad(scene);
    PathFollowerMove& runner = BuildRunner(scene);
    BuildCamera(scene, runner.node().parent() ? *runner.node().parent() : runner.node());
    engine::Node& character = BuildCharacter(scene);
    engine::Node& crates = BuildCrates(scene);
    engine::Node& post = BuildTurningPost(scene);
    engine::Node& input = scene.CreateRoot("Input");
    input.AddComponent<InputController>();
    input.AddComponent<kit::RagdollTapper>();
    auto& director = scene.CreateRoot("Director").AddComponent<kit::KitDirector>();
    director.road = &road;
    director.runner = &runner;
    // Clear of the road's edge, in view from the start; the post across the road from the
    // rigs, out of their way.
    director.roadside = {{&character, 7.0f, kRoadWidth * 0.5f + 1.5f},
                         {&crates, 17.0f, kRoadWidth * 0.5f + 2.5f},
                         {&post, 13.0f, -(kRoadWidth * 0.5f + 0.8f)}};
    kit::BuildKitScreen(scene, assets);
  });
}

}  // namespace scene
