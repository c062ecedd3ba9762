/*
 * Turns a list of right-angled corners into a rounded path: GeneratePoints lays the corners,
 * PathPointsWithBewel replaces each inner one with an arc, and InitializePath makes the result the
 * node's path. The end points, the end rotations and the pieces are then read from that path, so
 * they are meaningful only after it is set. The rounded points pass between the steps through
 * beweledPathPoints, which each run overwrites.
 */
#include "game/kit/paths/AutoZigZagPathGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/math/Trig.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "game/kit/paths/PathPieces.h"

using engine::EndOfPathInstruction;
using engine::Vector3;

namespace {

constexpr float kAutoControlLength = 0.01f;
constexpr float kMaxAngleError = 45.0f;

std::string Owner(const engine::Node& node) {
  std::string owner = "AutoZigZagPathGenerator on '";
  owner += node.name();
  owner += "'";
  return owner;
}

// How an arc rounds a corner: its centre's offset from the corner in x and z (in radii),
// and the angle of its first point and the way it turns, in degrees.
struct ArcShape {
  float offsetX, offsetZ, startAngle, turn;
};

// The arc for the directions the road comes from (previous) and goes to (next) at the
// corner; the first rule that fits decides. False when none fits.
bool ShapeOf(const Vector3& p, const Vector3& c, const Vector3& n, ArcShape& shape) {
  // The first rule, for a road that comes from larger z and leaves to larger x: the centre lies
  // one radius along both, angle 180 gives the point one radius up the incoming leg, and a quarter
  // turn to 270 ends one radius along the outgoing leg. The other rules mirror or reverse this.
  // With a positive leg, GeneratePoints makes only the four corners whose legs never run back
  // along z.
  if (p.z > c.z && n.x > c.x) shape = {1, 1, 180, 1};
  else if (p.x > c.x && n.z > c.z) shape = {1, 1, 270, -1};
  else if (p.x > c.x && n.z < c.z) shape = {1, -1, 90, 1};
  else if (p.z < c.z && n.x > c.x) shape = {1, -1, 180, -1};
  else if (p.x < c.x && n.z < c.z) shape = {-1, -1, 90, -1};
  else if (p.z < c.z && n.x < c.x) shape = {-1, -1, 0, 1};
  else if (p.z > c.z && n.x < c.x) shape = {-1, 1, 0, -1};
  else if (p.x < c.x && n.z > c.z) shape = {-1, 1, 270, 1};
  else return false;
  return true;
}

}  // namespace

std::vector<Vector3> AutoZigZagPathGenerator::GeneratePoints() const {
  const int count = std::max(amountOfPoints, 2);
  const float leg = pathLenght / static_cast<float>(count - 1);
  std::vector<Vector3> points;
  points.reserve(static_cast<std::size_t>(count));
  points.emplace_back(0.0f);
  for (int i = 1; i < count; ++i) {
    Vector3 step(0.0f);
    // With a length of 100 and 5 points the leg is 25: the corners go to z 25, then 25 sideways,
    // then to z 50, then 25 sideways again. The sideways legs count toward the length, so the road
    // reaches only z 50.
    if (i % 2 == 1) {
      step.z = leg;
    } else {
      const float side = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
      step.x = leg * side;
    }
    if (useY) step.y = engine::Random::Range(-yRandomness, yRandomness);
    // Each leg starts from the previous corner, so height changes add up along the road and may
    // leave the range of a single draw.
    points.push_back(points.back() + step);
  }
  return points;
}

void AutoZigZagPathGenerator::PathPointsWithBewel(const std::vector<Vector3>& pathPoints) {
  beweledPathPoints.clear();
  if (pathPoints.empty()) return;
  beweledPathPoints.push_back(pathPoints.front());
  const std::size_t arcPoints = static_cast<std::size_t>(std::max(cornerBewelResolution, 1));
  // Only inner corners have a neighbour on both sides. Five corners at resolution 10 give 1 + 3 *
  // 10 + 1 = 32 points; two corners give no arc and a straight road.
  for (std::size_t i = 1; i + 1 < pathPoints.size(); ++i) {
    const std::vector<Vector3> arc = GenerateBewelPoints(pathPoints[i - 1], pathPoints[i], pathPoints[i + 1]);
    // The arc's last point is where the next leg begins; the next corner's arc or the
    // last point carries on from there.
    beweledPathPoints.insert(beweledPathPoints.end(), arc.begin(),
                             arc.begin() + static_cast<std::ptrdiff_t>(arcPoints));
  }
  // A single corner is already in the list as the first point and must not be added twice.
  if (pathPoints.size() > 1) beweledPathPoints.push_back(pathPoints.back());
}

std::vector<Vector3> AutoZigZagPathGenerator::GenerateBewelPoints(const Vector3& previous, const Vector3& current,
                                                                   const Vector3& next) const {
  const int resolution = std::max(cornerBewelResolution, 1);
  // One point more than the steps, since both ends of the arc are included; PathPointsWithBewel
  // relies on this size when it copies all but the last.
  std::vector<Vector3> arc(static_cast<std::size_t>(resolution) + 1, Vector3(0.0f));
  ArcShape shape{};
  if (!ShapeOf(previous, current, next, shape)) return arc;
  const float r = cornerBewelRadius;
  const float step = cornerAngle / static_cast<float>(resolution);
  for (int k = 0; k <= resolution; ++k) {
    // For a corner at (0, 25) in x and z, radius 5, going forward and then right, the centre is
    // (5, 20). The angle runs from 180 down to 90, so the arc goes from (0, 20) to (5, 25) and
    // meets both legs. That fit needs a cornerAngle of 90. A leg between two corners gives up one
    // radius at each end, so a radius above half a leg makes neighbouring arcs overlap.
    const float degrees = shape.startAngle + shape.turn * (step * static_cast<float>(k));
    const float theta = degrees * engine::math::kDeg2Rad;
    // The whole arc keeps the corner's height, so with useY the climb falls on the stretches
    // between arcs.
    arc[static_cast<std::size_t>(k)] =
        Vector3(current.x + shape.offsetX * r + r * engine::math::Cos(theta), current.y,
                current.z + shape.offsetZ * r + r * engine::math::Sin(theta));
  }
  return arc;
}

void AutoZigZagPathGenerator::InitializePath() {
  engine::PathCreator* creator = Path();
  if (!creator) {
    std::string text = Owner(node());
    text += " has no PathCreator on its node: no path is made";
    engine::Log::Warning(text);
    return;
  }
  // Must come before the Bezier path is made, which reads the list filled here.
  PathPointsWithBewel(GeneratePoints());
  // The engine's Bezier paths lie in free 3D space: nothing is flattened.
  engine::BezierPath bezier(beweledPathPoints, false, kAutoControlLength);
  bezier.SetNormalsAngle(pathpieces::kRoadNormalsAngle);
  creator->SetBezierPath(std::move(bezier));
  creator->SetMaxAngleError(kMaxAngleError);
  RemovePreviousStartAndFinish();
  if (useStartAndFinish) {
    // The pieces are placed from the path's ends, so they can be spawned only once the new path is
    // on the creator.
    SpawnStart();
    SpawnFinish();
    AdjustRotations();
  }
}

void AutoZigZagPathGenerator::GeneratePath() {
  // The settings below are handed over even when this finds no PathCreator and makes no path.
  InitializePath();
  // Not rebuilt here: the builder rebuilds itself at its late update when its path changed.
  pathpieces::SetUpRoad(node(), Owner(node()), pathLenght, roadWidth);
}

void AutoZigZagPathGenerator::UpdateStartAndFinish() {
  // Without a path there are no ends to move to, so the pieces stay where they are.
  if (const engine::PathCreator* creator = Path()) {
    pathpieces::Update(previousStartPiece, previousFinishPiece, creator->path());
  }
}

void AutoZigZagPathGenerator::RemovePreviousStartAndFinish() {
  pathpieces::Remove(previousStartPiece, previousFinishPiece);
}

void AutoZigZagPathGenerator::AdjustRotations() {
  pathpieces::AdjustRotations(previousStartPiece, previousFinishPiece);
}

void AutoZigZagPathGenerator::SpawnStart() {
  pathpieces::Spawn(startTemplate, node(), previousStartPiece, GetStartPoint(), GetStartRotation(), Owner(node()),
                    "start");
}

void AutoZigZagPathGenerator::SpawnFinish() {
  pathpieces::Spawn(finishTemplate, node(), previousFinishPiece, GetEndPoint(), GetEndRotation(), Owner(node()),
                    "finish");
}

// Looked up on each call and not kept, so a creator added or replaced later is picked up.
engine::PathCreator* AutoZigZagPathGenerator::Path() const { return node().GetComponent<engine::PathCreator>(); }

Vector3 AutoZigZagPathGenerator::GetStartPoint() const {
  const engine::PathCreator* creator = Path();
  // Without a path both ends fall back to the node's own position and rotation, so a chain sees a
  // road of no length.
  return creator ? creator->path().GetPointAtDistance(0.0f, EndOfPathInstruction::Stop) : node().position();
}

engine::Quaternion AutoZigZagPathGenerator::GetStartRotation() const {
  const engine::PathCreator* creator = Path();
  return creator ? creator->path().GetRotationAtDistance(0.0f, EndOfPathInstruction::Stop) : node().rotation();
}

Vector3 AutoZigZagPathGenerator::GetEndPoint() const {
  const engine::PathCreator* creator = Path();
  if (!creator) return node().position();
  const engine::VertexPath& world = creator->path();
  // The path's own length is needed here: on a level road with the default sizes, three arcs of
  // radius 5 cut 100 to about 93.6.
  return world.GetPointAtDistance(world.length(), EndOfPathInstruction::Stop);
}

engine::Quaternion AutoZigZagPathGenerator::GetEndRotation() const {
  const engine::PathCreator* creator = Path();
  if (!creator) return node().rotation();
  const engine::VertexPath& world = creator->path();
  return world.GetRotationAtDistance(world.length(), EndOfPathInstruction::Stop);
}
