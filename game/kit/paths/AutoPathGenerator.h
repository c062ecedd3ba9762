#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/kit/paths/PathGeneratorBase.h"

namespace engine {
class Node;
}

// Lays a wavering road: amountOfPoints points pathLength / (amountOfPoints - 1) apart along
// the node's z axis, each after the first pushed sideways and up or down at random, joined
// by a smooth Bezier path (automatic control points, control length 0.3, normals rolled by
// 90 degrees), with the road mesh built from it at once by the node's RoadMeshCreator.
//
// Start and finish pieces (useStartAndFinish, or SpawnStart / SpawnFinish called alone, as
// a chain of roads does): each is an instance of its template under the generator's node,
// the start piece at the road's point at distance 0, the finish piece at the road's full
// length, both turned to the road there with the roll taken out (AdjustRotations). Each
// replaces a piece of its kind the generator still has; an empty template places nothing,
// with a warning.
//
// Defaults the fields do not name: no randomness (a straight road) and no pieces.
class AutoPathGenerator : public PathGeneratorBase {
 public:
  int amountOfPoints = 5;
  float roadWidth = 3.0f;
  float xRandomness = 0.0f;
  float yRandomness = 0.0f;
  engine::Ref<engine::Node> previousStartPiece;
  engine::Ref<engine::Node> previousFinishPiece;
  bool useStartAndFinish = false;

  // The road's points in the node's space: the origin, then for each further point x drawn
  // from [-xRandomness, xRandomness], then y from [-yRandomness, yRandomness], at its share
  // of pathLength along z. A count below 2 makes 2.
  std::vector<engine::Vector3> GeneratePoints() const;
  // A new open path through fresh points on the node's PathCreator (nothing, with a
  // warning, when the node has none); the old pieces removed and, with useStartAndFinish,
  // new ones placed.
  void InitializePath();
  // InitializePath, then the road mesh: flat, tiled by pathLength, roadWidth wide, built now.
  void GeneratePath() override;
  void SpawnStart() override;
  void SpawnFinish() override;

  // Moves both pieces, when both exist, to the road's ends as it now lies.
  void UpdateStartAndFinish();
  // Destroys both pieces when both exist; with only one present, neither.
  void RemovePreviousStartAndFinish();
  // Takes the roll out of the finish piece, then of the start piece.
  void AdjustRotations();
};
