// Interface quads in screen pixels: texture (images, or a glyph atlas read as white with alpha) times colour.
@queue 3000
@property _MainTex texture white
@pass UI
@blend alpha
@zwrite off
@ztest always
@cull off
@vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = gw_UV;
    v_color = gw_Color;
    gl_Position = gw_MatrixVP * vec4(gw_Position, 1.0);
}
@fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
void main() { gw_FragColor = texture(_MainTex, v_uv) * v_color; }
