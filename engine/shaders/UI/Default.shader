// Interface quads: texture (images, or a glyph atlas read as white with alpha) times colour; a material's
// main-texture scale and offset move the picture.
@queue 3000
@property _MainTex texture white
@pass UI
@blend alpha
@zwrite off
@ztest always
@cull off
@vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = gw_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = gw_Color;
    gl_Position = gw_MatrixVP * vec4(gw_Position, 1.0);
}
@fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
void main() { gw_FragColor = texture(_MainTex, v_uv) * v_color; }
