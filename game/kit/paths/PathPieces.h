#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class RoadMeshCreator;
class VertexPath;
}

// The start and finish pieces of a generated road, shared by the generators: each keeps
// the two pieces it placed last and hands them here.
namespace pathpieces {

// The roads' normals angle: their normals point up. This engine's path normals are the
// path's up before their roll (see VertexPath), so no roll lays a road flat and keeps what
// rides it upright; the 90 degrees such generators are usually given are for paths whose
// normals start sideways.
inline constexpr float kRoadNormalsAngle = 0.0f;

// The node's road builder set for a flat road of the width, its markings repeating every
// `tiling` units; null, with a warning naming the owner, when the node has none.
engine::RoadMeshCreator* SetUpRoad(engine::Node& node, const std::string& owner, float tiling, float width);

// The rotation with its roll taken out: Euler x and y kept, z set to 0. A path's
// orientation carries the roll of its normals angle, which a piece standing on the road
// must not have.
engine::Quaternion Level(const engine::Quaternion& rotation);

// Levels the finish piece, then the start piece (in world space); a missing one is skipped.
void AdjustRotations(const engine::Ref<engine::Node>& start, const engine::Ref<engine::Node>& finish);

// When both pieces exist: the start piece to the path's point and orientation at distance
// 0, the finish piece to those at the path's full length (world space), then both levelled.
void Update(const engine::Ref<engine::Node>& start, const engine::Ref<engine::Node>& finish,
            const engine::VertexPath& worldPath);

// When both pieces exist, destroys both at once and clears the references; with only one
// present, destroys neither.
void Remove(engine::Ref<engine::Node>& start, engine::Ref<engine::Node>& finish);

// Builds the template under the parent and places it at the point with the rotation
// levelled; a piece still in `slot` (a lone one the last Remove left) is destroyed first,
// so a generator never shows two. An empty template places nothing, with a warning naming
// the owner and what was missing ("start" or "finish"); the slot then keeps what it had.
void Spawn(const engine::Template& piece, engine::Node& parent, engine::Ref<engine::Node>& slot,
           const engine::Vector3& point, const engine::Quaternion& rotation, const std::string& owner,
           const char* what);

}  // namespace pathpieces
