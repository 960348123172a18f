// Sprites: the sprite's texture times its colour (vertex colour) and the material's _Color; both sides drawn.
@queue 3000
@property _Color color 1 1 1 1
@property _MainTex texture white
@pass Sprite
@blend alpha
@zwrite off
@cull off
@placed
@vertex
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
    vec4 world = gw_WorldPosition(gw_Position);
    v_uv = gw_UV;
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
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    gw_FragColor = vec4(gw_ApplyFog(c.rgb, v_depth), c.a);
}
