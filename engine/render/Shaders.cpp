/*
 * Holds the GLSL text for lit surfaces and for full-screen image effects. The lit pair passes
 * world position and normal from vertex to fragment stage, where light, emission and fog are
 * combined. The effect pair passes only uv, and the effect's own body supplies main().
 */
#include "engine/render/Shaders.h"

namespace eng::shaders {

// Has no #version line, as GLSL wants that ahead of everything else: it must be put in front
// together with any INSTANCED define.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifdef INSTANCED
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
#else
uniform mat4 uModel;
#endif
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
void main() {
#ifdef INSTANCED
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
#else
  mat4 model = uModel;
#endif
  vec4 world = model * vec4(aPosition, 1.0);
  // Inverse transpose of rotation times scale: each column over its squared length.
  mat3 m = mat3(model);
  vNormal = aNormal.x * m[0] / dot(m[0], m[0]) + aNormal.y * m[1] / dot(m[1], m[1]) +
            aNormal.z * m[2] / dot(m[2], m[2]);
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";

// Colours arrive linear; lighting is done in linear space and the result is
// written back as sRGB. The ambient term is brighter from above than from
// below so that faces of one colour stay apart where the sun does not reach.
const char* const kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
out vec4 fragColor;
uniform vec3 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uCameraPosition;
uniform int uFogMode;      // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;   // start, end, density
void main() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = uAmbient * mix(0.55, 1.15, n.y * 0.5 + 0.5);
  vec3 c = uColor * (ambient + uLightColor * diffuse) + uEmission;
  if (uFogMode != 0) {
    float d = length(vWorld - uCameraPosition);
    float f;
    if (uFogMode == 1) f = (uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-4);
    else if (uFogMode == 2) f = exp(-uFogParams.z * d);
    else { float k = uFogParams.z * d; f = exp(-k * k); }
    c = mix(uFogColor, c, clamp(f, 0.0, 1.0));
  }
  fragColor = vec4(pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)), 1.0);
}
)";

// Vertices 0, 1 and 2 give p (0,0), (2,0) and (0,2), hence clip positions (-1,-1), (3,-1) and
// (-1,3). That one triangle covers the whole screen, and uv runs from 0 to 1 over the visible
// part.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Already carries the #version line, so an effect body must not bring its own; it samples _MainTex
// at uv and writes fragColor.
const char* const kEffectPrelude = R"(#version 330 core
in vec2 uv;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec2 _TexelSize;
)";

}  // namespace eng::shaders
