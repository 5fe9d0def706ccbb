#pragma once
// The renderer's GLSL. Written as `#version 330 core` using only what OpenGL ES 3.0's
// `#version 300 es` also accepts, so that a port swaps the first line and nothing else.

namespace larkspin {

#ifdef __EMSCRIPTEN__
// WebGL 2's GLSL, whose fragment stage has no default float precision.
inline constexpr const char* kShaderVersion = "#version 300 es\nprecision highp float;\n";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
#endif

// Lit meshes, one instance per object: model matrix and colour per instance.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
// Soft round shadows on the floor, drawn on a quad from -1 to 1 in x and z.
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;

}  // namespace larkspin
