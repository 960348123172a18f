// The controller glyphs of the tutorial prompts: a keycap, a gamepad's stick, south button and right
// trigger, a mouse, and the touch screen's stick and look. Pale shapes with a dark outline, so they read
// inlined in white text over a dark card.
#include "draw.h"
#include "outputs.h"
#include "shape.h"

namespace artgen {

namespace {
const Rgba kPale = Hex(0xF3EEE6);
const Rgba kShade = Hex(0xC9C0D6);
const Rgba kInk = Hex(0x1E1828);
const Rgba kWarm = Hex(0xFFC261);

Image Finish(Image img) {
    BleedColour(img);
    return img;
}

// A small filled triangle pointing from centre c towards direction d.
Shape Arrow(V c, V d, float size) {
    V n{-d.y, d.x};
    return Polygon({{c.x + d.x * size, c.y + d.y * size}, {c.x + n.x * size * 0.8f, c.y + n.y * size * 0.8f},
                    {c.x - n.x * size * 0.8f, c.y - n.y * size * 0.8f}});
}

Image Keycap(uint64_t) {
    Image img(64, 64);
    FillOutlined(img, RoundRect({32, 35}, {26, 24}, 7), kShade, kInk, 3);
    FillOutlined(img, RoundRect({32, 29}, {21, 18}, 6), kPale, kInk, 2);
    return Finish(img);
}

Image PadStick(uint64_t) {
    Image img(64, 64);
    FillOutlined(img, Circle({32, 32}, 28), kShade, kInk, 3);
    FillOutlined(img, Circle({32, 32}, 15), kPale, kInk, 2.5f);
    for (V d : {V{0, -1}, V{0, 1}, V{-1, 0}, V{1, 0}}) Fill(img, Arrow({32 + d.x * 22, 32 + d.y * 22}, d, 4.5f), kInk);
    return Finish(img);
}

Image PadSouth(uint64_t) {
    Image img(64, 64);
    FillOutlined(img, Circle({32, 32}, 27), Hex(0x6FCB7A), kInk, 3);
    // The letter A of the south face button, in strokes.
    Shape a = Union({Capsule({22, 46}, {32, 17}, 3.2f), Capsule({42, 46}, {32, 17}, 3.2f), Capsule({26, 36}, {38, 36}, 2.8f)});
    Fill(img, a, kInk);
    return Finish(img);
}

Image PadTrigger(uint64_t) {
    Image img(64, 64);
    Shape trigger = SmoothUnion(Polygon({{14, 54}, {50, 54}, {46, 18}, {18, 10}}), Circle({30, 16}, 8), 6);
    FillOutlined(img, trigger, kShade, kInk, 3);
    Fill(img, Capsule({22, 44}, {42, 44}, 2.5f), kInk);
    Fill(img, Arrow({32, 30}, {0, 1}, 6), kWarm);
    return Finish(img);
}

Image Mouse(uint64_t) {
    Image img(64, 64);
    FillOutlined(img, RoundRect({32, 34}, {17, 25}, 16), kPale, kInk, 3);
    Fill(img, Capsule({32, 10}, {32, 26}, 1.5f), kInk);
    for (V d : {V{-1, 0}, V{1, 0}}) Fill(img, Arrow({32 + d.x * 26, 36}, d, 5), kWarm);
    return Finish(img);
}

Image TouchStick(uint64_t) {
    Image img(64, 64);
    Fill(img, Edge(Circle({32, 32}, 26), 3), kPale);
    Fill(img, Edge(Circle({32, 32}, 26), 6), kInk, 0.5f);
    FillOutlined(img, Circle({40, 26}, 12), kWarm, kInk, 2.5f);
    return Finish(img);
}

Image TouchLook(uint64_t) {
    Image img(64, 64);
    FillOutlined(img, Circle({32, 32}, 11), kWarm, kInk, 2.5f);
    for (V d : {V{-1, 0}, V{1, 0}}) {
        Fill(img, Capsule({32 + d.x * 15, 32}, {32 + d.x * 22, 32}, 2.5f), kPale);
        Fill(img, Arrow({32 + d.x * 25, 32}, d, 6), kPale);
    }
    return Finish(img);
}

void AddControl(std::vector<Output>& out, const char* name, Image (*make)(uint64_t)) {
    Output o{std::string("ui/glyphs/") + name + ".png", "interface", 64, 64, make};
    o.info = {{"use", "a controller glyph inlined in the tutorial prompts"}};
    out.push_back(std::move(o));
}
}  // namespace

void AddControlGlyphOutputs(std::vector<Output>& out) {
    AddControl(out, "key", Keycap);
    AddControl(out, "pad_stick", PadStick);
    AddControl(out, "pad_south", PadSouth);
    AddControl(out, "pad_trigger", PadTrigger);
    AddControl(out, "mouse", Mouse);
    AddControl(out, "touch_stick", TouchStick);
    AddControl(out, "touch_look", TouchLook);
}

}  // namespace artgen
