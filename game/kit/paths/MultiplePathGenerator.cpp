/*
 * Builds a chain of roads under its node, first generating the roads on separate holder nodes and
 * then laying them end to end. arrangedPathPieces holds roads and middle pieces in the order they
 * lie, and its last entry decides where the next road begins. Roads must therefore be placed in
 * order, each one recorded before its successor is positioned. pathHolders keeps the roads alone.
 */
#include "game/kit/paths/MultiplePathGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/path/PathCreator.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/render/MeshRenderer.h"
#include "game/kit/paths/AutoPathGenerator.h"
#include "game/kit/paths/AutoZigZagPathGenerator.h"
#include "game/kit/paths/MiddlePartAnchors.h"
#include "game/kit/paths/PathEnds.h"
#include "game/kit/paths/PathPieces.h"

using engine::Node;
using engine::Ref;

namespace {

void Warn(const Node& node, const char* what) {
  std::string text = "MultiplePathGenerator on '";
  text += node.name();
  text += "' ";
  text += what;
  engine::Log::Warning(text);
}

}  // namespace

// ArrangePath appends to both lists, so the old chain has to go first or its roads would be laid
// out again with the new ones.
void MultiplePathGenerator::GenerateMultiPath() {
  ClearPath();
  ArrangePath();
}

void MultiplePathGenerator::GenerateCurvedPaths() {
  for (int i = 0; i < amountOfPathsToGenerate; ++i) {
    std::string name = "Path Holder ";
    name += std::to_string(i);
    // Made at the world's origin and moved under this node keeping that placement.
    engine::Scene* scene = node().scene();
    Node& holder = scene ? scene->CreateRoot(name) : node().CreateChild(name);
    if (scene) holder.SetParent(&node(), true);
    // The path and mesh components are added before the generator runs, because GeneratePath works
    // on the ones it finds on its own node.
    holder.AddComponent<engine::PathCreator>();
    holder.AddComponent<engine::RoadMeshCreator>();
    auto& renderer = holder.AddComponent<engine::MeshRenderer>();
    if (roadMaterial) renderer.SetSharedMaterial(roadMaterial);
    if (useZigZagPath) {
      auto& generator = holder.AddComponent<AutoZigZagPathGenerator>();
      // The set-up callback runs before GeneratePath so that its settings shape the road.
      if (setUpZigZagPath) setUpZigZagPath(generator);
      generator.GeneratePath();
    } else {
      auto& generator = holder.AddComponent<AutoPathGenerator>();
      if (setUpAutoPath) setUpAutoPath(generator);
      generator.GeneratePath();
    }
    pathHolders.emplace_back(holder);
  }
}

void MultiplePathGenerator::ArrangePath() {
  GenerateCurvedPaths();
  if (pathHolders.empty()) {
    Warn(node(), "has no paths to generate: no chain is made");
    return;
  }
  if (pathHolders.size() > 1 && middleParts.empty()) Warn(node(), "has no middle parts: its roads join end to end");
  // The early return for an empty list also protects this subtraction: the size is unsigned, and 0
  // - 1 would wrap to a huge index.
  const std::size_t last = pathHolders.size() - 1;
  for (std::size_t i = 0; i <= last; ++i) {
    Node* holder = pathHolders[i].get();
    // A holder destroyed in the meantime is skipped, and the next road joins whatever was placed
    // last.
    if (!holder) continue;
    PathEnds* road = holder->GetComponent<PathEnds>();
    if (i == 0) {
      // The first road takes this node's position but keeps the rotation it was made with.
      holder->SetPosition(node().position());
    } else {
      engine::Vector3 point;
      engine::Quaternion rotation;
      ChainEnd(point, rotation);
      holder->SetPosition(point);
      holder->SetRotation(rotation);
    }
    if (i == 0) {
      road->SetStartTemplate(startPieceTemplate);
      road->SpawnStart();
    }
    // A single road is both first and last, so it gets a start and a finish piece.
    if (i == last) {
      road->SetFinishTemplate(finishPieceTemplate);
      road->SpawnFinish();
    }
    // Recorded before the middle piece, so three roads with middle parts give road, middle, road,
    // middle, road.
    arrangedPathPieces.emplace_back(*holder);
    if (i < last) PlaceMiddlePiece(*road);
  }
}

void MultiplePathGenerator::PlaceMiddlePiece(const PathEnds& road) {
  if (middleParts.empty()) return;
  // The upper bound is exclusive: three parts give an index from 0 to 2. Draws are independent, so
  // a part can repeat.
  const int index = engine::Random::Range(0, static_cast<int>(middleParts.size()));
  const engine::Template& part = middleParts[static_cast<std::size_t>(index)];
  if (!part) {
    Warn(node(), "has an empty middle part: its roads join end to end there");
    return;
  }
  Node& piece = engine::Instantiate(part, node());
  piece.SetPosition(road.GetEndPoint());
  // ChainEnd levels a road's end in the same way, so the chain takes the same turn there with or
  // without a middle piece.
  piece.SetRotation(pathpieces::Level(road.GetEndRotation()));
  arrangedPathPieces.emplace_back(piece);
}

// Finds where the next road starts from the last piece placed: the end anchor if it has anchors,
// the levelled road end if it is a road, otherwise the piece's own position and rotation. With
// nothing placed, or the last piece destroyed, the chain restarts at this node with no rotation.
void MultiplePathGenerator::ChainEnd(engine::Vector3& point, engine::Quaternion& rotation) const {
  const Node* lastPiece = arrangedPathPieces.empty() ? nullptr : arrangedPathPieces.back().get();
  if (!lastPiece) {
    point = node().position();
    rotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  if (const auto* anchors = lastPiece->GetComponent<MiddlePartAnchors>()) {
    point = anchors->EndAnchor();
    rotation = anchors->EndAnchorRotation();
  } else if (const auto* road = lastPiece->GetComponent<PathEnds>()) {
    point = road->GetEndPoint();
    rotation = pathpieces::Level(road->GetEndRotation());
  } else {
    point = lastPiece->position();
    rotation = lastPiece->rotation();
  }
}

void MultiplePathGenerator::ClearPath() {
  // A holder is in both lists; a destroyed object reads as null and is skipped.
  for (auto* list : {&arrangedPathPieces, &pathHolders}) {
    for (const Ref<Node>& placed : *list) {
      if (Node* n = placed.get()) engine::Destroy(n);
    }
  }
  // Emptied as well as destroyed, because ArrangePath counts entries to find the last road and
  // ChainEnd reads the final one.
  arrangedPathPieces.clear();
  pathHolders.clear();
}
