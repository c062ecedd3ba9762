/*
 * Draws the sphere anew each frame from the current field values.
 */
#include "game/kit/helpers/PointDrawer.h"

#include "engine/core/Node.h"
#include "engine/render/DebugLines.h"

void PointDrawer::OnUpdate() { engine::DebugLines::Sphere(node().position(), range, gizmosColor, isWired); }
