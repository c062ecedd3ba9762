#pragma once

// The intensity of a haptic request.
enum class HapticImpact : int { Light = 0, Medium = 1, Heavy = 2 };

const char* HapticImpactName(HapticImpact impact);
