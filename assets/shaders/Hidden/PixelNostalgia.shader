// The pixel look: 0 pixelate with ordered dithering, 1 pixelate without, 2 text glyphs, 3 CRT,
// 4 the final pass. Passes 0, 1 and 4 work in whole numbers so that every device gives the same bytes
// (game/rendering/PixelNostalgiaReference.cpp does the same arithmetic on the CPU).
@property _MainTex texture white
@property pn_orderedBayer texture black
@property pn_ascii texture white
@common
uniform sampler2D _MainTex;
uniform sampler2D pn_orderedBayer;
uniform sampler2D pn_ascii;
uniform vec4 pn_bitsPerChannel;  // step per channel (256 / 2^bits), grey step or -1 for colour
uniform float pn_levels;         // dither strength: thresholds spread over 256 / pn_levels levels
uniform vec4 pn_screenSize;      // low-resolution width and height, matrix size
uniform float pn_invertFlip;     // -1 reads the source upside down

#ifdef GW_FRAGMENT
int StepOf(float v) { return clamp(int(floor(v + 0.5)), 1, 128); }

// a / b for a >= 0, b > 0: a float estimate corrected by whole-number products (integer division is
// slow on some devices; the estimate is never off by more than one here).
int Div(int a, int b) {
    int q = int(float(a) / float(b));
    if (q * b > a) q -= 1;
    if ((q + 1) * b <= a) q += 1;
    return q;
}

// a / b for small a >= 0, b > 0 (a below 2^18): a / b lies a whole multiple of 1 / b above a whole
// number, so half of 1 / b added keeps the quotient clear of rounding without any correction.
int DivSmall(int a, int b) { return int((float(a) + 0.5) / float(b)); }

// One channel (0..255) on the levels of its step; threshold 0..255; see Quantise in the reference.
int Quantise(int value, int stepSize, int threshold, int lev, bool dither) {
    int L = DivSmall(256, stepSize);
    int k;
    if (dither) {
        int num = 2 * lev * value * (L - 1) + 255 * lev + 255 * (2 * threshold - 255);
        k = num < 0 ? 0 : Div(num, 510 * lev);
    } else {
        k = DivSmall(2 * value * (L - 1) + 255, 510);
    }
    k = min(k, L - 1);
    return DivSmall(2 * k * 255 + (L - 1), 2 * (L - 1));
}

ivec4 Bytes(vec4 c) { return ivec4(floor(c * 255.0 + 0.5)); }

// The source pixel under this destination pixel.
ivec2 SourceTexel() {
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 t = gw_MapTexel(size);
    if (pn_invertFlip < 0.0) t.y = size.y - 1 - t.y;
    return t;
}

vec4 Pixelate(bool dither) {
    ivec4 c = Bytes(texelFetch(_MainTex, SourceTexel(), 0));
    ivec2 p = ivec2(gl_FragCoord.xy);
    int n = clamp(int(floor(pn_screenSize.z + 0.5)), 1, textureSize(pn_orderedBayer, 0).x);
    int b = Bytes(texelFetch(pn_orderedBayer, ivec2(p.x - DivSmall(p.x, n) * n, p.y - DivSmall(p.y, n) * n), 0)).r;
    int lev = clamp(int(floor(pn_levels + 0.5)), 1, 4096);
    // Grey quantises the luminance on the grey step in every channel. Chosen by selection rather than
    // a branch: software rasterizers would run both sides.
    bool grey = pn_bitsPerChannel.w > 0.0;
    int g = (299 * c.r + 587 * c.g + 114 * c.b + 500) / 1000;
    ivec3 v = grey ? ivec3(g) : c.rgb;
    ivec3 s = grey ? ivec3(StepOf(pn_bitsPerChannel.w))
                   : ivec3(StepOf(pn_bitsPerChannel.x), StepOf(pn_bitsPerChannel.y), StepOf(pn_bitsPerChannel.z));
    ivec3 o = ivec3(Quantise(v.r, s.r, b, lev, dither), Quantise(v.g, s.g, b, lev, dither), Quantise(v.b, s.b, b, lev, dither));
    return vec4(vec3(o) / 255.0, 1.0);
}
#endif

@pass Dither
@zwrite off
@ztest always
@cull off
@texelmapped
@fragment
void main() { gw_FragColor = Pixelate(true); }

@pass Plain
@zwrite off
@ztest always
@cull off
@texelmapped
@fragment
void main() { gw_FragColor = Pixelate(false); }

@pass Ascii
@zwrite off
@ztest always
@cull off
@fragment
void main() {
    // Each low-resolution block shows one glyph, denser for brighter blocks, in the block's colour.
    vec4 c = texelFetch(_MainTex, SourceTexel(), 0);
    vec2 blocks = max(pn_screenSize.xy, vec2(1.0));
    vec2 blockSize = gw_TargetSize.xy / blocks;
    vec2 inBlock = fract((gl_FragCoord.xy) / blockSize);
    ivec2 lut = textureSize(pn_ascii, 0);
    int side = max(lut.y, 1);
    int count = max(lut.x / side, 1);
    float lum = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    int g = clamp(int(lum * float(count)), 0, count - 1);
    ivec2 t = ivec2(g * side + int(inBlock.x * float(side)), int(inBlock.y * float(side)));
    float ink = texelFetch(pn_ascii, clamp(t, ivec2(0), lut - 1), 0).r;
    gw_FragColor = vec4(c.rgb * ink, 1.0);
}

@pass CRT
@zwrite off
@ztest always
@cull off
@fragment
in vec2 v_uv;
void main() {
    // A slightly curved tube with scan lines along the low-resolution rows and a shadow mask.
    vec2 q = v_uv * 2.0 - 1.0;
    q *= 1.0 + q.yx * q.yx * 0.04;
    vec2 uv = q * 0.5 + 0.5;
    if (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0) {
        gw_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    if (pn_invertFlip < 0.0) uv.y = 1.0 - uv.y;
    vec3 c = texture(_MainTex, uv).rgb;
    float scan = 0.8 + 0.2 * sin(uv.y * max(pn_screenSize.y, 1.0) * 6.2831853);
    int column = int(gl_FragCoord.x) % 3;
    vec3 mask = vec3(column == 0 ? 1.0 : 0.85, column == 1 ? 1.0 : 0.85, column == 2 ? 1.0 : 0.85);
    float vignette = clamp(1.25 - 0.35 * dot(q, q), 0.0, 1.0);
    gw_FragColor = vec4(c * scan * mask * vignette, 1.0);
}

@pass Final
@zwrite off
@ztest always
@cull off
@copy
@fragment
void main() { gw_FragColor = texelFetch(_MainTex, SourceTexel(), 0); }
