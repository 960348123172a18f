// The lit material (same as Standard): texture times colour under ambient, directional and point lights.
@property _Color color 1 1 1 1
@property _MainTex texture white
@pass Lit
@vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec3 v_world;
out vec3 v_normal;
out float v_depth;
void main() {
    vec4 world = gw_WorldPosition(gw_Position);
    v_uv = gw_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_world = world.xyz;
    v_normal = normalize(mat3(gw_ObjectToWorld) * gw_Normal);
    v_depth = gw_ViewDepth(world.xyz);
    gl_Position = gw_MatrixVP * world;
}
@fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec3 v_world;
in vec3 v_normal;
in float v_depth;
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color;
    vec3 lit = albedo.rgb * gw_Lighting(v_world, normalize(v_normal));
    gw_FragColor = vec4(gw_ApplyFog(lit, v_depth), albedo.a);
}
