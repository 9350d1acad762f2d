#pragma once
// Internal to the renderer: the GL entry points. The desktop loads OpenGL 3.3 core through GLEW; the
// browser has WebGL2 (OpenGL ES 3.0) built in. The few places where the two dialects differ ask
// `GL_IS_ES` (shader versions, depth texture formats, border clamping, depth clamp).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define GL_IS_ES 1
#ifndef GL_DEPTH_CLAMP
#define GL_DEPTH_CLAMP 0x864F  // EXT_depth_clamp's GL_DEPTH_CLAMP_EXT, the same value as desktop GL's
#endif
#else
#include <GL/glew.h>
#define GL_IS_ES 0
#endif
