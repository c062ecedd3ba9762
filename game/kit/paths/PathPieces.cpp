/*
 * Sets up a generated road's builder and looks after the pieces at its two ends. No state is kept
 * here: the caller holds the two piece references, which Spawn fills, Update moves along with the
 * road and Remove clears. Spawn and Update both finish by taking the roll out through Level, so a
 * piece stands the same way whichever of them placed it last.
 */
#include "game/kit/paths/PathPieces.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/path/RoadMeshCreator.h"
#include "engine/path/VertexPath.h"

namespace pathpieces {

using engine::Node;
using engine::Ref;

engine::RoadMeshCreator* SetUpRoad(Node& node, const std::string& owner, float tiling, float width) {
  auto* road = node.GetComponent<engine::RoadMeshCreator>();
  if (!road) {
    std::string text = owner;
    text += " has no RoadMeshCreator on its node: the path has no road";
    engine::Log::Warning(text);
    return nullptr;
  }
  road->SetFlatSurface(true);
  road->SetTextureTiling(tiling);
  road->SetRoadWidth(width);
  return road;
}

engine::Quaternion Level(const engine::Quaternion& rotation) {
  // Euler (10, 90, 25) comes back as (10, 90, 0): the piece still pitches with the slope and faces
  // along the road, but no longer leans.
  const engine::Vector3 euler = engine::math::ToEuler(rotation);
  return engine::math::FromEuler({euler.x, euler.y, 0.0f});
}

void AdjustRotations(const Ref<Node>& start, const Ref<Node>& finish) {
  for (Node* piece : {finish.get(), start.get()}) {
    if (piece) piece->SetRotation(Level(piece->rotation()));
  }
}

void Update(const Ref<Node>& start, const Ref<Node>& finish, const engine::VertexPath& worldPath) {
  if (!start || !finish) return;
  const float end = worldPath.length();
  start->SetPosition(worldPath.GetPointAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
  start->SetRotation(worldPath.GetRotationAtDistance(0.0f, engine::EndOfPathInstruction::Stop));
  finish->SetPosition(worldPath.GetPointAtDistance(end, engine::EndOfPathInstruction::Stop));
  finish->SetRotation(worldPath.GetRotationAtDistance(end, engine::EndOfPathInstruction::Stop));
  // Must come after both SetRotation calls, which write the path's orientation with its roll and
  // would undo an earlier levelling.
  AdjustRotations(start, finish);
}

void Remove(Ref<Node>& start, Ref<Node>& finish) {
  if (!start || !finish) return;
  engine::Destroy(start.get());
  engine::Destroy(finish.get());
  start.reset();
  finish.reset();
}

void Spawn(const engine::Template& piece, Node& parent, Ref<Node>& slot, const engine::Vector3& point,
           const engine::Quaternion& rotation, const std::string& owner, const char* what) {
  if (!piece) {
    std::string text = owner;
    text += " has no ";
    text += what;
    text += " template: no ";
    text += what;
    text += " piece is placed";
    engine::Log::Warning(text);
    return;
  }
  // The slot is overwritten below, so an old piece has to be destroyed while it can still be
  // reached.
  if (slot) engine::Destroy(slot.get());
  Node& placed = engine::Instantiate(piece, parent);
  placed.SetPosition(point);
  placed.SetRotation(Level(rotation));
  slot = Ref<Node>(placed);
}

}  // namespace pathpieces
