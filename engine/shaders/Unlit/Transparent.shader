// A texture tinted by _Color and the vertex colour, alpha-blended, fogged.
@queue 3000
@property _Color color 1 1 1 1
@property _MainTex texture white
@pass Unlit
@blend alpha
@zwrite off
@vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
    vec4 world = gw_WorldPosition(gw_Position);
    v_uv = gw_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = gw_Color;
    v_depth = gw_ViewDepth(world.xyz);
    gl_Position = gw_MatrixVP * world;
}
@fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color * v_color;
    gw_FragColor = vec4(gw_ApplyFog(c.rgb, v_depth), c.a);
}
