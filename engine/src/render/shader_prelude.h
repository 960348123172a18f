// Internal: the text put before every shader stage, for GLSL 3.30 core and GLSL ES 3.00.
#pragma once

namespace engine::shader_prelude {

// Holds the GLSL text that StageSource puts ahead of shader code: a header for desktop or ES,
// shared uniforms with fog and lighting functions, and a part for the vertex or fragment stage.
// Shader code builds on these names, so renaming one breaks the shaders that use it. Linear fog
// from 10 to 30 keeps (30 - 20) / (30 - 10) = 0.5 of the surface colour at depth 20. Point lights
// fade with the square of 1 - distance / range, so at half the range a quarter of the light is
// left.
inline constexpr const char* kDesktop = "#version 330 core\n#define GW_GLES 0\n";
// GLSL ES has no default float precision in fragment shaders and gives sampler2D a low one, so
// both are set here. GW_GLES is defined in both headers, as 0 or 1, so shader code can test it
// with #if.
inline constexpr const char* kGles =
    "#version 300 es\n#define GW_GLES 1\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";

// Built-in inputs every stage may read; unused ones cost nothing.
inline constexpr const char* kCommon = R"GLSL(
uniform mat4 gw_ObjectToWorld;
uniform mat4 gw_MatrixV;
uniform mat4 gw_MatrixP;
uniform mat4 gw_MatrixVP;
uniform vec4 gw_CameraPos;          // world position of the camera
uniform vec4 gw_TargetSize;         // width, height, 1/width, 1/height of the target drawn into
uniform vec4 gw_Time;               // game time: t/20, t, 2t, 3t
uniform vec4 gw_FogColor;
uniform vec4 gw_FogParams;          // mode (0 off, 1 linear, 2 exponential, 3 squared), density, start, end
uniform vec4 gw_Ambient;
uniform vec4 gw_LightDir;           // direction the light shines in; w is 1 when there is one
uniform vec4 gw_LightColor;
uniform vec4 gw_PointLightPos[4];   // position, w the range (0: none)
uniform vec4 gw_PointLightColor[4];
uniform int gw_PointLightCount;     // the entries in use come first
uniform vec4 gw_ParticleParams;     // x: largest particle as a fraction of the viewport height; y, z: flip

// Fraction of the surface colour that survives the fog at view depth d. Software rasterizers run both
// sides of every branch, but skip a loop that no pixel enters: the exponential modes are a loop that
// turns once or never.
float gw_FogFactor(float d) {
    int mode = int(gw_FogParams.x + 0.5);
    float f = mode == 1 ? clamp((gw_FogParams.w - d) / max(gw_FogParams.w - gw_FogParams.z, 1e-5), 0.0, 1.0) : 1.0;
    for (int i = (mode == 2 || mode == 3) ? 0 : 1; i < 1; ++i) {
        float k = gw_FogParams.y * d;
        f = clamp(exp(-(mode == 3 ? k * k : k)), 0.0, 1.0);
    }
    return f;
}
vec3 gw_ApplyFog(vec3 c, float d) { return mix(gw_FogColor.rgb, c, gw_FogFactor(d)); }
// Additive and multiplying materials fade towards black or white instead of the fog colour.
vec3 gw_ApplyFogToward(vec3 c, vec3 toward, float d) { return mix(toward, c, gw_FogFactor(d)); }

vec3 gw_Lighting(vec3 worldPos, vec3 n) {
    vec3 light = gw_Ambient.rgb;
    if (gw_LightDir.w > 0.5) light += gw_LightColor.rgb * max(dot(n, -gw_LightDir.xyz), 0.0);
    // Only as many turns as there are lights (a loop no pixel takes is skipped; a branch would be run).
    for (int i = 0; i < min(gw_PointLightCount, 4); ++i) {
        float range = gw_PointLightPos[i].w;
        if (range <= 0.0) continue;
        vec3 to = gw_PointLightPos[i].xyz - worldPos;
        float dist = length(to);
        float atten = clamp(1.0 - dist / range, 0.0, 1.0);
        light += gw_PointLightColor[i].rgb * max(dot(n, to / max(dist, 1e-4)), 0.0) * atten * atten;
    }
    return light;
}
)GLSL";

// The location numbers are a contract with the vertex data: whoever binds the attributes must use
// the same ones. gw_FullScreenVertex reads no attributes and expects six vertices drawn as
// triangles: numbers 0, 1, 2 give corners (0,0), (1,0), (1,1) and 3, 4, 5 give (0,0), (1,1),
// (0,1), then scaled to -1 through 1. gw_ViewDepth returns z without changing its sign, so fog
// thickens only where view-space z grows away from the camera.
inline constexpr const char* kVertex = R"GLSL(
#define GW_VERTEX 1
layout(location = 0) in vec3 gw_Position;
layout(location = 1) in vec3 gw_Normal;
layout(location = 2) in vec2 gw_UV;
layout(location = 3) in vec4 gw_Color;
layout(location = 4) in vec4 gw_InstancePosSize;   // particles: world position, size
layout(location = 5) in vec4 gw_InstanceColor;
layout(location = 6) in float gw_InstanceRotation; // radians

vec4 gw_WorldPosition(vec3 p) { return gw_ObjectToWorld * vec4(p, 1.0); }
vec4 gw_ObjectToClip(vec3 p) { return gw_MatrixVP * (gw_ObjectToWorld * vec4(p, 1.0)); }
float gw_ViewDepth(vec3 worldPos) { return (gw_MatrixV * vec4(worldPos, 1.0)).z; }
// The full-screen rectangle of blits (two triangles, vertices 0 to 5), from the vertex number alone:
// exactly the viewport, so nothing is clipped and rasterizers can treat it as one rectangle.
vec4 gw_FullScreenVertex(out vec2 uv) {
    int i = gl_VertexID;
    vec2 p = vec2(float(i == 1 || i == 2 || i == 4), float(i == 2 || i == 4 || i == 5));
    uv = p;
    return vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Fragment code writes its result to gw_FragColor. In gw_MapTexel, a source 2 wide drawn to a
// target 4 wide gives pixel 3 the values a = 7 * 2 = 14 and b = 8, so q = 1. The float quotient
// may land one too high or too low; the two corrections settle it, and both are needed. Below 2^15
// the product a stays under 2^31 and fits a signed int.
inline constexpr const char* kFragment = R"GLSL(
#define GW_FRAGMENT 1
layout(location = 0) out vec4 gw_FragColor;
// Nearest-neighbour source pixel for this destination pixel: floor((x + 0.5) * source / destination),
// in whole numbers so that every device and the reference code agree.
ivec2 gw_MapTexel(ivec2 sourceSize) {
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 dst = ivec2(gw_TargetSize.xy + 0.5);
    if (sourceSize == dst) return p;
    // The quotient from a float estimate, corrected by whole-number products (divisions are slow on
    // some devices); exact for any size below 2^15.
    ivec2 a = (2 * p + 1) * sourceSize;
    ivec2 b = 2 * dst;
    ivec2 q = ivec2(vec2(a) / vec2(b));
    q -= ivec2(greaterThan(q * b, a));
    q += ivec2(lessThanEqual((q + 1) * b, a));
    return q;
}
)GLSL";

// The vertex stage of a pass that gives none: a full-screen triangle with v_uv.
inline constexpr const char* kBlitVertex = R"GLSL(
out vec2 v_uv;
void main() { gl_Position = gw_FullScreenVertex(v_uv); }
)GLSL";

}  // namespace engine::shader_prelude
