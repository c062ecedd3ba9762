#pragma once
#include "game/core/Operator.h"
#include "game/flow/LevelData.h"

// One level of the scene: a node that the level manager activates.
class LevelOperator : public Operator {
 public:
  LevelData levelData;
};
