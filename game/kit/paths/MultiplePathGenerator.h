#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Material;
class Node;
}  // namespace engine
class AutoPathGenerator;
class AutoZigZagPathGenerator;
class PathEnds;

// Makes a chain of generated roads under its node, joined by middle pieces: road, piece,
// road, piece, ..., road. Each road sits on a holder node ("Path Holder <i>") with a
// PathCreator, a RoadMeshCreator, a MeshRenderer (roadMaterial) and a generator, the
// zigzag kind (useZigZagPath) or the automatic one, set up by setUpZigZagPath or
// setUpAutoPath when given (their defaults otherwise).
//
// Placing: the first road begins at the generator's world position (turned as the world
// is); a middle piece, an instance of a middleParts entry picked with
// Random::Range(0, count), stands at the end point of the road before it; each further road
// begins at the end anchor of the piece before it (MiddlePartAnchors), turned as that
// anchor. The first road gets the start piece (startPieceTemplate) and the last the finish
// piece (finishPieceTemplate); a chain of one road gets both.
//
// Choices for the cases a chain leaves open:
// - The middle pieces are turned to the road's end rotation with any roll taken out (as
//   AdjustRotations does for start and finish pieces): a road that climbs or falls ends
//   pitched, and a pitched piece turned by the next road's bends would lean, and every road
//   after it with it.
// - Without middle parts (an empty list or an empty entry, with a warning) the next road
//   begins where the one before ends, turned the same levelled way. After a piece that has
//   no MiddlePartAnchors it begins at that piece's own node.
// - A count below 1 makes no roads, with a warning (the old chain is still cleared).
// - The zigzag's road ends at its full length (see AutoZigZagPathGenerator), the automatic
//   one's at pathLength along it.
class MultiplePathGenerator : public engine::Component {
 public:
  int amountOfPathsToGenerate = 3;
  std::vector<engine::Template> middleParts;
  bool useZigZagPath = false;
  // The holders made by the last run, in order.
  std::vector<engine::Ref<engine::Node>> pathHolders;
  // Every node the last run placed (holders and middle pieces), in placing order.
  std::vector<engine::Ref<engine::Node>> arrangedPathPieces;
  engine::Template startPieceTemplate;
  engine::Template finishPieceTemplate;

  // The roads' material (the renderers' default without it) and the set-up of each
  // holder's generator before it generates.
  std::shared_ptr<engine::Material> roadMaterial;
  std::function<void(AutoPathGenerator&)> setUpAutoPath;
  std::function<void(AutoZigZagPathGenerator&)> setUpZigZagPath;

  // ClearPath, then ArrangePath.
  void GenerateMultiPath();
  // Makes amountOfPathsToGenerate holders under the node, each with its road generated
  // where the holder stands (at the world origin).
  void GenerateCurvedPaths();
  // GenerateCurvedPaths, then places the holders and the middle pieces one after another.
  void ArrangePath();
  // Destroys everything the last run made, at once, and empties both lists.
  void ClearPath();

 private:
  void PlaceMiddlePiece(const PathEnds& road);
  // Where the next road begins: the end anchor of the last placed piece.
  void ChainEnd(engine::Vector3& point, engine::Quaternion& rotation) const;
};
