#pragma once
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"
#include "engine/path/PathCreator.h"
#include "game/kit/paths/PathEnds.h"

// Base of the generators that lay an open road along the forward (z) axis of their node,
// through the PathCreator on the same node. The road's ends are read from that path in
// world space, so they follow the node wherever it is moved.
class PathGeneratorBase : public engine::Component, public PathEnds {
 public:
  // The distance along the road at which its end point is taken.
  float pathLength = 100.0f;
  engine::Template startTemplate;
  engine::Template finishTemplate;
  // The PathCreator of the node; found on the node when not set.
  engine::Ref<engine::PathCreator> path;

  void GeneratePath() override = 0;
  // Place nothing here; a generator that has pieces places them.
  void SpawnStart() override {}
  void SpawnFinish() override {}
  // The road's point and orientation at distance 0, and at pathLength (clamped to the
  // road's end). Without a path: the node's own position and rotation.
  engine::Vector3 GetStartPoint() const override;
  engine::Quaternion GetStartRotation() const override;
  engine::Vector3 GetEndPoint() const override;
  engine::Quaternion GetEndRotation() const override;

  void SetStartTemplate(engine::Template piece) override { startTemplate = std::move(piece); }
  void SetFinishTemplate(engine::Template piece) override { finishTemplate = std::move(piece); }

 protected:
  PathGeneratorBase() = default;
  // `path` when set, else the node's PathCreator (null when it has none).
  engine::PathCreator* Path() const;
};
