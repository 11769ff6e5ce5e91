#pragma once

// The OpenGL functions the renderer and the host call: loaded through epoxy on the desktop; in
// the browser WebGL2 offers them as OpenGL ES 3.0 directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
