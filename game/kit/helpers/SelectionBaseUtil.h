#pragma once
#include "engine/core/Component.h"

// Marks a node as the one to pick when a part of it is picked in a scene view; no behaviour.
class SelectionBaseUtil : public engine::Component {};
