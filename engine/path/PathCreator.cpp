/*
 * Keeps a local and a world sampling of a Bezier path, refreshed lazily inside const getters. A
 * world query refreshes the local sampling first, then carries it through the node's pose.
 */
#include "engine/path/PathCreator.h"

#include "engine/core/Node.h"

namespace engine {

void PathCreator::SetMaxAngleError(float degrees) {
  maxAngleError_ = degrees;
  // Forces a new sampling, since the path's version doesn't reflect this setting.
  localFrom_ = 0;
}

void PathCreator::SetMinVertexSpacing(float spacing) {
  minVertexSpacing_ = spacing;
  localFrom_ = 0;
}

const VertexPath& PathCreator::localPath() const {
  if (localFrom_ != bezierPath_.version()) {
    local_ = VertexPath(bezierPath_, maxAngleError_, minVertexSpacing_);
    localFrom_ = bezierPath_.version();
    ++localBuilds_;
  }
  return local_;
}

const VertexPath& PathCreator::path() const {
  const VertexPath& local = localPath();
  const Matrix4& pose = node().localToWorldMatrix();
  // The build count catches a new local sampling under an unmoved node.
  if (worldFromBuild_ != localBuilds_ || worldFromPose_ != pose) {
    world_.AssignTransformed(local, pose);
    worldFromBuild_ = localBuilds_;
    worldFromPose_ = pose;
  }
  return world_;
}

}  // namespace engine
