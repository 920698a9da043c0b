#pragma once
// GLSL sources of the renderer (OpenGL 3.3 core).
namespace eng::shaders {

// Lit, fogged greybox surface. Compiled twice: with "#define INSTANCED" the
// placement comes per instance (attributes 2 to 5), otherwise from uModel.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// Full-screen triangle for image effects (no vertex buffer: gl_VertexID).
extern const char* const kFullscreenVertex;
// Put in front of every image-effect shader body.
extern const char* const kEffectPrelude;

}  // namespace eng::shaders
