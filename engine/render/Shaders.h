#pragma once
// GLSL bodies of the renderer's programs; GlResources puts the version line in front (330 core or
// 300 es), so only what both accept is used here.

namespace qf::shaders {

// Every draw is instanced: each instance brings its model matrix, the columns of its normal matrix
// and its colour (the material's) in locations 4 to 11.
inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec3 aNormalMatrix0;
layout(location = 9) in vec3 aNormalMatrix1;
layout(location = 10) in vec3 aNormalMatrix2;
layout(location = 11) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormalMatrix0, aNormalMatrix1, aNormalMatrix2) * aNormal;
  vColor = aInstanceColor * aColor;
  vUv = aUv;
  vLight = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Ink and paper: light falls off in a soft two-tone step rather than a smooth gradient, shadows
// are a flat wash, and distance fades into the paper colour.
inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLight;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;
uniform int uFog;
uniform int uShadows;
uniform int uPremultiply;
uniform float uCutoff;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Shadow(vec3 normal) {
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(normal, -uLightDirection), 0.0, 1.0);
  float bias = uShadowBias * (1.0 + 3.0 * slope);
  // Four taps half a texel apart; each is already a 2 x 2 filtered comparison.
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 o = (vec2(float(i & 1), float(i >> 1)) - 0.5) * uShadowTexel;
    lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));
  }
  return mix(1.0 - uShadowStrength, 1.0, lit * 0.25);
}

void main() {
  vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  if (base.a < uCutoff) discard;
  vec3 rgb = base.rgb;
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float ndl = dot(n, -uLightDirection);
    float band = 0.55 * smoothstep(-0.05, 0.1, ndl) + 0.45 * max(ndl, 0.0);
    float shadow = uShadows == 1 ? Shadow(n) : 1.0;
    rgb = base.rgb * (uAmbient + uLightColor * band * shadow);
  }
  if (uFog == 1) {
    float d = distance(vWorld, uCameraPosition);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, uFogColor, f);
  }
  if (uPremultiply == 1) rgb *= base.a;
  fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform vec2 uScreen;
out vec4 vColor;
out vec2 vUv;
void main() {
  vColor = aColor;
  vUv = aUv;
  gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // u below -1 marks a plain quad, so plain and textured quads can share one draw.
  vec4 t = vUv.x < -1.0 ? vec4(1.0) : texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
  fragColor = vColor * t;
}
)";

}  // namespace qf::shaders
