#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "game/kit/paths/PathEnds.h"

namespace engine {
class Node;
class PathCreator;
}  // namespace engine

// Lays a zigzag road along the node's z axis: legs of pathLenght / (amountOfPoints - 1),
// forward and sideways in turn (each sideways leg to a side picked at random), every inner
// corner rounded by an arc of cornerBewelRadius in cornerBewelResolution steps. The path
// (control length 0.01, so it keeps to its points; normals up) lies on
// the node's PathCreator, sampled with a largest angle error of 45 degrees.
//
// The road mesh: GeneratePath hands the settings to the node's RoadMeshCreator and leaves
// the building to it; the builder rebuilds itself at its late update when its path or
// settings changed, so the road is there by the end of the frame in which the path was
// made (or of the next frame, when made between frames).
//
// Start and finish pieces (useStartAndFinish, or SpawnStart / SpawnFinish called alone, as
// a chain of roads does): instances of their templates under the generator's node, at the
// road's point and orientation at distance 0 and at its full length, with the roll taken
// out (AdjustRotations); each replaces a piece of its kind the generator still has. An
// empty template places nothing, with a warning.
//
// The road's ends for a chain (PathEnds): its points at distance 0 and at its full length
// (the arcs make the road shorter than pathLenght, heights longer), in world space.
class AutoZigZagPathGenerator : public engine::Component, public PathEnds {
 public:
  float pathLenght = 100.0f;
  int amountOfPoints = 5;
  float roadWidth = 3.0f;
  float cornerAngle = 90.0f;  // degrees an arc turns through
  bool useY = false;
  float yRandomness = 0.0f;
  int cornerBewelResolution = 10;
  float cornerBewelRadius = 5.0f;
  engine::Template startTemplate;
  engine::Template finishTemplate;
  engine::Ref<engine::Node> previousStartPiece;
  engine::Ref<engine::Node> previousFinishPiece;
  // The rounded points of the last path, kept between runs.
  std::vector<engine::Vector3> beweledPathPoints;
  bool useStartAndFinish = false;

  // The corners in the node's space: the origin, then legs forward (odd points) and
  // sideways (even points, the side by a fair coin: Random::Range(0, 2), 0 to -x, 1 to +x,
  // drawn before the height), each with a height change drawn from [-yRandomness,
  // yRandomness] when useY. A count below 2 makes 2.
  std::vector<engine::Vector3> GeneratePoints() const;
  // Fills beweledPathPoints: the first point, for every inner corner the first
  // cornerBewelResolution points of its arc, the last point.
  void PathPointsWithBewel(const std::vector<engine::Vector3>& pathPoints);
  // The cornerBewelResolution + 1 points of the arc rounding the corner `current` between
  // `previous` and `next`, at the corner's height; all at the origin for a corner of no
  // direction the arcs know. A resolution below 1 counts as 1.
  std::vector<engine::Vector3> GenerateBewelPoints(const engine::Vector3& previous, const engine::Vector3& current,
                                                   const engine::Vector3& next) const;
  // New points, rounded, as the node's path (nothing, with a warning, when the node has no
  // PathCreator); the old pieces removed and, with useStartAndFinish, new ones placed.
  void InitializePath();
  // InitializePath, then the road's settings: flat, tiled by pathLenght, roadWidth wide.
  void GeneratePath() override;

  // Moves both pieces, when both exist, to the road's ends as it now lies.
  void UpdateStartAndFinish();
  // Destroys both pieces when both exist; with only one present, neither.
  void RemovePreviousStartAndFinish();
  // Takes the roll out of the finish piece, then of the start piece.
  void AdjustRotations();

  void SpawnStart() override;
  void SpawnFinish() override;
  engine::Vector3 GetStartPoint() const override;
  engine::Quaternion GetStartRotation() const override;
  engine::Vector3 GetEndPoint() const override;
  engine::Quaternion GetEndRotation() const override;
  void SetStartTemplate(engine::Template piece) override { startTemplate = std::move(piece); }
  void SetFinishTemplate(engine::Template piece) override { finishTemplate = std::move(piece); }

 private:
  engine::PathCreator* Path() const;
};
