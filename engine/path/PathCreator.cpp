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

PathCreator::~PathCreator() {
  if (watching_) node().Unwatch(*this);
}

// The world matrix is read whenever the node has told of a move, so it tells of the next.
const VertexPath& PathCreator::path() const {
  const VertexPath& local = localPath();
  if (poseStale_) {
    if (!watching_) {
      node().Watch(*const_cast<PathCreator*>(this));
      watching_ = true;
    }
    poseStale_ = false;
    const Matrix4& pose = node().localToWorldMatrix();
    if (worldFromPose_ != pose) {
      worldFromPose_ = pose;
      worldFromBuild_ = 0;  // no sampling's count: the view is made again below
    }
  }
  if (worldFromBuild_ != localBuilds_) {
    world_.AssignTransformed(local, worldFromPose_);
    worldFromBuild_ = localBuilds_;
  }
  return world_;
}

}  // namespace engine
