#pragma once
#include "engine/math/Math.h"

class Crack;

// Places up to `count` weld marks from the weld pool on the crack, around the hit point:
// each is drawn within `spread` of it along the weld holder's local x and y, added to the
// crack's list and spawned. Stops early when the pool is empty. Taps and welders both use it.
void PlaceWeldMarks(Crack& crack, const engine::Vector3& hitPosition, int count, float spread);
