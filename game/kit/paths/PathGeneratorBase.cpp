/*
 * Looks up the road's two ends through whatever PathCreator Path() returns, asking again on each
 * call and storing nothing, so the answers follow the path as it is at that moment. The point and
 * rotation of an end share one distance, so they describe the same spot.
 */
#include "game/kit/paths/PathGeneratorBase.h"

#include "engine/core/Node.h"

using engine::EndOfPathInstruction;

engine::PathCreator* PathGeneratorBase::Path() const {
  if (engine::PathCreator* set = path.get()) return set;
  return node().GetComponent<engine::PathCreator>();
}

engine::Vector3 PathGeneratorBase::GetStartPoint() const {
  const engine::PathCreator* creator = Path();
  return creator ? creator->path().GetPointAtDistance(0.0f, EndOfPathInstruction::Stop) : node().position();
}

engine::Quaternion PathGeneratorBase::GetStartRotation() const {
  const engine::PathCreator* creator = Path();
  return creator ? creator->path().GetRotationAtDistance(0.0f, EndOfPathInstruction::Stop) : node().rotation();
}

engine::Vector3 PathGeneratorBase::GetEndPoint() const {
  const engine::PathCreator* creator = Path();
  // With pathLength 100, a road 80 long gives its end at 80, while one 120 long gives a point 20
  // short of its end.
  return creator ? creator->path().GetPointAtDistance(pathLength, EndOfPathInstruction::Stop) : node().position();
}

engine::Quaternion PathGeneratorBase::GetEndRotation() const {
  const engine::PathCreator* creator = Path();
  return creator ? creator->path().GetRotationAtDistance(pathLength, EndOfPathInstruction::Stop) : node().rotation();
}
