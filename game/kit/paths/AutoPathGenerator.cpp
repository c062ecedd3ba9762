/*
 * Draws random points, makes them the node's Bezier path, then places the end pieces and builds
 * the mesh from it. The path comes first because the pieces' places and the road mesh are read
 * from it. GeneratePath runs the whole chain, while the spawn and update methods work on whatever
 * path the node has at the time.
 */
#include "game/kit/paths/AutoPathGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/path/BezierPath.h"
#include "engine/path/RoadMeshCreator.h"
#include "game/kit/paths/PathPieces.h"

namespace {

constexpr float kAutoControlLength = 0.3f;

std::string Owner(const engine::Node& node) {
  std::string owner = "AutoPathGenerator on '";
  owner += node.name();
  owner += "'";
  return owner;
}

}  // namespace

std::vector<engine::Vector3> AutoPathGenerator::GeneratePoints() const {
  const int count = std::max(amountOfPoints, 2);
  // Divides by the gaps between points, not the points: a length of 100 with 5 points gives 25.
  // The minimum of two points keeps the divisor from being zero.
  const float spacing = pathLength / static_cast<float>(count - 1);
  std::vector<engine::Vector3> points;
  points.reserve(static_cast<std::size_t>(count));
  points.emplace_back(0.0f);
  for (int i = 1; i < count; ++i) {
    // Drawn in separate statements so that x always comes before y; as arguments of one call their
    // order would be open and the same random sequence could give another road.
    const float x = engine::Random::Range(-xRandomness, xRandomness);
    const float y = engine::Random::Range(-yRandomness, yRandomness);
    points.emplace_back(x, y, spacing * static_cast<float>(i));
  }
  return points;
}

void AutoPathGenerator::InitializePath() {
  path = node().GetComponent<engine::PathCreator>();
  if (!path) {
    std::string text = Owner(node());
    text += " has no PathCreator on its node: no path is made";
    engine::Log::Warning(text);
    return;
  }
  // The engine's Bezier paths lie in free 3D space: nothing is flattened.
  engine::BezierPath bezier(GeneratePoints(), false, kAutoControlLength);
  bezier.SetNormalsAngle(pathpieces::kRoadNormalsAngle);
  path->SetBezierPath(std::move(bezier));
  // This acts only on a full pair, so a lone piece is left for its own spawn to replace. It runs
  // even with useStartAndFinish off, which clears the pair of an earlier run.
  RemovePreviousStartAndFinish();
  if (useStartAndFinish) {
    SpawnStart();
    SpawnFinish();
    AdjustRotations();
  }
}

void AutoPathGenerator::GeneratePath() {
  InitializePath();
  // Rebuilt at once, so the mesh is there when GeneratePath returns; with no road builder to set
  // up, the step is skipped.
  if (auto* road = pathpieces::SetUpRoad(node(), Owner(node()), pathLength, roadWidth)) road->Rebuild();
}

void AutoPathGenerator::SpawnStart() {
  pathpieces::Spawn(startTemplate, node(), previousStartPiece, GetStartPoint(), GetStartRotation(), Owner(node()),
                    "start");
}

void AutoPathGenerator::SpawnFinish() {
  const engine::PathCreator* creator = Path();
  // Measured along the finished curve, whose length differs from pathLength once the points waver.
  // Without a path the piece takes the node's own place.
  const engine::Vector3 point =
      creator ? creator->path().GetPointAtDistance(creator->path().length(), engine::EndOfPathInstruction::Stop)
              : node().position();
  const engine::Quaternion rotation =
      creator ? creator->path().GetRotationAtDistance(creator->path().length(), engine::EndOfPathInstruction::Stop)
              : node().rotation();
  pathpieces::Spawn(finishTemplate, node(), previousFinishPiece, point, rotation, Owner(node()), "finish");
}

void AutoPathGenerator::UpdateStartAndFinish() {
  if (const engine::PathCreator* creator = Path()) {
    pathpieces::Update(previousStartPiece, previousFinishPiece, creator->path());
  }
}

void AutoPathGenerator::RemovePreviousStartAndFinish() { pathpieces::Remove(previousStartPiece, previousFinishPiece); }

void AutoPathGenerator::AdjustRotations() { pathpieces::AdjustRotations(previousStartPiece, previousFinishPiece); }
