#pragma once
#include "engine/core/Template.h"
#include "engine/math/Math.h"

// What a chain of generated roads needs of each generator (MultiplePathGenerator): where its
// road begins and ends in world space, the start and finish pieces it can place, and a
// fresh path. The automatic generators (PathGeneratorBase) and the zigzag generator both
// answer it, so a chain can be made of either kind.
class PathEnds {
 public:
  virtual ~PathEnds() = default;

  virtual void GeneratePath() = 0;
  virtual void SpawnStart() = 0;
  virtual void SpawnFinish() = 0;
  virtual engine::Vector3 GetStartPoint() const = 0;
  virtual engine::Quaternion GetStartRotation() const = 0;
  virtual engine::Vector3 GetEndPoint() const = 0;
  virtual engine::Quaternion GetEndRotation() const = 0;
  // The templates SpawnStart and SpawnFinish place.
  virtual void SetStartTemplate(engine::Template piece) = 0;
  virtual void SetFinishTemplate(engine::Template piece) = 0;
};
