#pragma once
// The one place the OpenGL ES 3.0 and GLFW headers come in (GLFW without its own GL header).
#include <GLES3/gl3.h>
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
