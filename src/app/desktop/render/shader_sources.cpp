/*
 * Two GLSL programs, one for lit meshes and one for floor shadows, as text with no version line,
 * which kShaderVersion holds for each platform. Both take the instance's model matrix as four
 * columns at locations 3 to 6 and its colour at 7, so these numbers must stay the same in both.
 * Each vertex stage hands its outputs to the fragment stage after it, so names, types and the flat
 * qualifier have to change together.
 */
#include "app/desktop/render/shader_sources.h"

namespace larkspin {

// The light is worked out per vertex: the meshes are small and faceted, so per pixel it would look
// the same and cost a software renderer most of its frame. Only the floor's tiles, which lie
// inside single faces, are worked out per pixel.
const char* const kLitVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aPaint;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
// Packed in two, as each value carried to the pixels costs the software renderer per pixel: the
// lit colour and alpha; the floor's tile coordinates, whether the face is tiled, the highlight.
out vec4 vLit;
out vec4 vTile;
// A warm shop light: a sunny key and a bright, slightly peach fill.
const vec3 kSun = vec3(0.66, 0.6, 0.5);
const vec3 kSky = vec3(0.58, 0.56, 0.56);
const vec3 kGround = vec3(0.38, 0.32, 0.28);
// The floor's top face (at height 0, facing up) is laid in tiles, 1.5 m square.
const float kTile = 1.5;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Rotation times scale: dividing by the squared scale gives the inverse transpose's direction.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vec3 n = normalize(mat3(model) * (aNormal / max(scale2, vec3(1e-8))));
  vec3 color = mix(aColor.rgb * aPaint.rgb, aPaint.rgb, aPaint.a);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = mix(kGround, kSky, 0.5 + 0.5 * n.y);
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  float highlight = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 48.0) * 0.18;
  float tiled = (n.y >= 0.9 && abs(world.y) <= 0.004) ? 1.0 : 0.0;
  vLit = vec4(color * (ambient + kSun * diffuse), aColor.a);
  vTile = vec4(world.xz / kTile, tiled, highlight);
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragmentShader = R"(
precision highp float;
in vec4 vLit;
in vec4 vTile;
out vec4 fragColor;
void main() {
  // A thin joint round each tile, and every other tile a shade lighter.
  vec2 inTile = fract(vTile.xy);
  float joint = step(inTile.x, 0.03) + step(inTile.y, 0.03);
  float checker = mod(floor(vTile.x) + floor(vTile.y), 2.0);
  float tile = mix(0.93, 1.04, checker) * (joint > 0.0 ? 0.82 : 1.0);
  fragColor = vec4(vLit.rgb * mix(1.0, tile, vTile.z) + vec3(vTile.w), vLit.a);
}
)";

// vLocal is taken before the model matrix, so the disc's edge stays at length 1 whatever the
// shadow's radius. Only the instance colour's alpha is used.
const char* const kShadowVertexShader = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
// One darkness per disc: flat, so the software renderer does not work it out per pixel.
flat out float vStrength;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vLocal = aPosition.xz;
  vStrength = aColor.a;
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Full strength out to a quarter of the radius, then fading to nothing at 1, which leaves the
// quad's corners clear. Halfway, at 0.625, a strength of 0.45 gives alpha 0.225.
const char* const kShadowFragmentShader = R"(
precision highp float;
in vec2 vLocal;
flat in float vStrength;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.25, 1.0, length(vLocal));
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * fade);
}
)";

}  // namespace larkspin
