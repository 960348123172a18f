// Copies for blits without material: pass 0 for point-filtered sources (nearest texel, whole numbers),
// pass 1 for smoothed ones (and, through a nearest sampler, for enlargements by a power of two; keep
// it a bare texture read: software rasterizers recognise that and copy fast).
@property _MainTex texture white
@common
uniform sampler2D _MainTex;

@pass Point
@zwrite off
@ztest always
@cull off
@texelmapped
@fragment
void main() { gw_FragColor = texelFetch(_MainTex, gw_MapTexel(textureSize(_MainTex, 0)), 0); }

@pass Linear
@zwrite off
@ztest always
@cull off
@fragment
in vec2 v_uv;
void main() { gw_FragColor = texture(_MainTex, v_uv); }
