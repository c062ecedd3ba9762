#pragma once
// GLFW without its own GL header: the GL functions come from the renderer's header.
#include "engine/platform/gles/Gl.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
