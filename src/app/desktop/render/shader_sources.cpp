#include "app/desktop/render/shader_sources.h"

namespace larkspin {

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
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // Rotation times scale: dividing by the squared scale gives the inverse transpose's direction.
  vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                     dot(model[2].xyz, model[2].xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vColor = vec4(mix(aColor.rgb * aPaint.rgb, aPaint.rgb, aPaint.a), aColor.a);
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragmentShader = R"(
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
out vec4 fragColor;
// A warm shop light: a sunny key and a bright, slightly peach fill.
const vec3 kSun = vec3(0.66, 0.6, 0.5);
const vec3 kSky = vec3(0.58, 0.56, 0.56);
const vec3 kGround = vec3(0.38, 0.32, 0.28);
// The floor's top face (at height 0, facing up) is laid in tiles, 1.5 m square with a thin joint.
const float kTile = 1.5;
vec3 Tiled(vec3 color, vec3 n) {
  if (n.y < 0.9 || abs(vWorld.y) > 0.004) return color;
  vec2 cell = vWorld.xz / kTile;
  vec2 inTile = fract(cell);
  float joint = step(inTile.x, 0.03) + step(inTile.y, 0.03);
  float checker = mod(floor(cell.x) + floor(cell.y), 2.0);
  return color * mix(0.93, 1.04, checker) * (joint > 0.0 ? 0.82 : 1.0);
}
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  vec3 ambient = mix(kGround, kSky, 0.5 + 0.5 * n.y);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  float highlight = pow(max(dot(n, normalize(uToLight + toEye)), 0.0), 48.0) * 0.18;
  fragColor = vec4(Tiled(vColor.rgb, n) * (ambient + kSun * diffuse) + vec3(highlight), vColor.a);
}
)";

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
out float vStrength;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vLocal = aPosition.xz;
  vStrength = aColor.a;
  gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* const kShadowFragmentShader = R"(
precision highp float;
in vec2 vLocal;
in float vStrength;
out vec4 fragColor;
void main() {
  float fade = 1.0 - smoothstep(0.25, 1.0, length(vLocal));
  fragColor = vec4(0.0, 0.0, 0.0, vStrength * fade);
}
)";

}  // namespace larkspin
