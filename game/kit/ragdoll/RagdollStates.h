#pragma once

// Whether a ragdoll is animated (Closed: its parts kinematic triggers that follow the rig)
// or thrown to the physics (Opened: its parts dynamic bodies that collide).
enum class RagdollStates { Closed = 0, Opened = 1 };
