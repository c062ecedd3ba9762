#pragma once
#include "game/kit/move/MoveBase.h"

// A mover of the kit's swipe-driven characters: the base's input handling and nothing more.
class SwipeMove : public MoveBase {};
