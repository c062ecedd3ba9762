#pragma once
#include "game/kit/move/MoveBase.h"

// A mover of the kit's body-driven characters: the base's input handling and nothing more.
class RigidMove : public MoveBase {};
