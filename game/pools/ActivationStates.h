#pragma once

// Whether a pooled effect or indicator is idle in its pool or in use.
enum class ActivationStates : int { Passive = 0, Active = 1 };
