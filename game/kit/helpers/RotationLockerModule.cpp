/*
 * Overwrites the world rotation each frame, so turns made elsewhere do not last.
 */
#include "game/kit/helpers/RotationLockerModule.h"

#include "engine/core/Node.h"

void RotationLockerModule::OnUpdate() { node().SetEulerAngles(targetRot); }
