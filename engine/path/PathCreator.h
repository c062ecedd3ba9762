#pragma once
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/PoseWatcher.h"
#include "engine/path/BezierPath.h"
#include "engine/path/VertexPath.h"

namespace engine {

// A Bezier path laid out in its node's space, with its vertex sampling. The sampling is made
// again on first use after the Bezier path or the sampling settings change; the world-space
// view is carried through the node's current pose on first use after the node moves (the
// node tells when it may have moved, so a query of a path that stays put reads no pose).
class PathCreator : public Component, private PoseWatcher {
 public:
  PathCreator() = default;
  explicit PathCreator(BezierPath path) : bezierPath_(std::move(path)) {}
  ~PathCreator() override;

  const BezierPath& bezierPath() const { return bezierPath_; }
  // Edits through this reference are picked up by the next query.
  BezierPath& bezierPath() { return bezierPath_; }
  void SetBezierPath(BezierPath path) { bezierPath_ = std::move(path); }

  float maxAngleError() const { return maxAngleError_; }
  float minVertexSpacing() const { return minVertexSpacing_; }
  void SetMaxAngleError(float degrees);
  void SetMinVertexSpacing(float spacing);

  // The sampling in the node's space.
  const VertexPath& localPath() const;
  // The sampling in world space, following the node's pose at the time of the call.
  const VertexPath& path() const;

 private:
  BezierPath bezierPath_;
  float maxAngleError_ = VertexPath::kDefaultMaxAngleError;
  float minVertexSpacing_ = VertexPath::kDefaultMinVertexSpacing;

  mutable VertexPath local_;
  mutable VertexPath world_;
  // What each cache was made from; version 0 is never a path's, so the first use samples.
  mutable std::uint64_t localFrom_ = 0;
  mutable std::uint64_t localBuilds_ = 0;
  mutable std::uint64_t worldFromBuild_ = 0;
  mutable Matrix4 worldFromPose_{0.0f};
  mutable bool watching_ = false;
  mutable bool poseStale_ = true;

  void WorldPoseStale() override { poseStale_ = true; }
};

}  // namespace engine
