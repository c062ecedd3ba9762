#pragma once
// The one place the OpenGL ES 3.0 header comes in: the renderer draws with GLES 3.0 alone, so
// it runs unchanged on a desktop context and on WebGL 2.
#include <GLES3/gl3.h>
