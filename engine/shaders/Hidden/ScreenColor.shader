// A flat colour over the whole target (screen fades).
@property _Color color 0 0 0 1
@pass Fill
@blend alpha
@zwrite off
@ztest always
@cull off
@fragment
uniform vec4 _Color;
void main() { gw_FragColor = _Color; }
