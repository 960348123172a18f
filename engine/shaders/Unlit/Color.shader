// One flat colour, fogged.
@property _Color color 1 1 1 1
@pass Unlit
@vertex
out float v_depth;
void main() {
    vec4 world = gw_WorldPosition(gw_Position);
    v_depth = gw_ViewDepth(world.xyz);
    gl_Position = gw_MatrixVP * world;
}
@fragment
uniform vec4 _Color;
in float v_depth;
void main() { gw_FragColor = vec4(gw_ApplyFog(_Color.rgb, v_depth), _Color.a); }
