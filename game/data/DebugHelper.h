#pragma once
#include "engine/core/Object.h"
#include "game/core/Operator.h"
#include "game/data/DataManager.h"

// Keeps a reference to the record holder for inspection; registers nothing, does nothing.
class DebugHelper : public Operator {
 public:
  engine::Ref<DataManager> dataManager;
};
