#pragma once
// OpenGL entry points. The desktop build calls the core profile through libOpenGL (prototypes, no loader);
// the code uses only what OpenGL ES 3.0 also has, so a browser build swaps this header and the shader version
// line (shader_program.h) and nothing else.
#if defined(GRIPLING_GLES)
#include <GLES3/gl3.h>
// The one desktop call the renderer makes that OpenGL ES spells differently.
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

#include <cstdint>

namespace platform {

// Counts GL contexts made in this process; GPU copies made under an older context are stale.
std::uint64_t CurrentGlContextGeneration();
std::uint64_t NextGlContextGeneration();

// Whether the current context draws on the CPU (Mesa's llvmpipe and softpipe, SwiftShader). There every
// multisample multiplies the memory that each clear, fill and resolve goes through, so targets skip
// multisampling; a GPU (a phone's resolves its samples on chip) keeps it.
bool IsSoftwareRenderer();

}  // namespace platform
