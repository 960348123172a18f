// Particles added to the picture: texture times particle colour times twice _TintColor.
@queue 3000
@property _MainTex texture white
@property _TintColor color 0.5 0.5 0.5 0.5
@pass Particles
@blend add
@zwrite off
@cull off
@vertex
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
    vec2 corner = gw_UV - 0.5;
    // The renderer's flip mirrors the picture along the particle's own x and y.
    corner *= vec2(gw_ParticleParams.y >= 0.5 ? -1.0 : 1.0, gw_ParticleParams.z >= 0.5 ? -1.0 : 1.0);
    float s = sin(gw_InstanceRotation), c = cos(gw_InstanceRotation);
    corner = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    vec3 centre = gw_InstancePosSize.xyz;
    float size = gw_InstancePosSize.w;
    // No particle grows past the renderer's largest screen size.
    float w = max((gw_MatrixVP * vec4(centre, 1.0)).w, 1e-4);
    if (gw_ParticleParams.x > 0.0) size = min(size, gw_ParticleParams.x * 2.0 * w / gw_MatrixP[1][1]);
    vec3 right = vec3(gw_MatrixV[0][0], gw_MatrixV[1][0], gw_MatrixV[2][0]);
    vec3 up = vec3(gw_MatrixV[0][1], gw_MatrixV[1][1], gw_MatrixV[2][1]);
    vec3 world = centre + (right * corner.x + up * corner.y) * size;
    v_uv = gw_UV;
    v_color = gw_InstanceColor;
    v_depth = gw_ViewDepth(world);
    gl_Position = gw_MatrixVP * vec4(world, 1.0);
}
@fragment
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
void main() {
    vec4 c = 2.0 * _TintColor * v_color * texture(_MainTex, v_uv);
    gw_FragColor = vec4(gw_ApplyFogToward(c.rgb, vec3(0.0), v_depth), c.a);
}
