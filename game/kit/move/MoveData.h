#pragma once

// The tuning of a mover, held inline by each one.
struct MoveData {
  float horizontalMovementSpeed = 1.0f;  // sideways speed factor applied to the steering value
  float verticalMovementSpeed = 15.0f;   // forward speed, units per second
  float rotationSpeed = 10.0f;           // turning blend speed, per second
  bool constantForward = false;          // move even while no finger is down
  bool useRotation = false;              // turn while moving
};
