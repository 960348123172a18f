// Directional sprite sheets of low-poly figures (a walker, a camel, the dog-like monster, a train
// wagon), rendered from their compass directions and animation frames by raster3d, with the sprite-set
// description the game's SpriteManager reads.
//
// A sheet has one row of cells per state and direction, frames left to right; rows go in state order,
// then direction order, from the bottom of the picture. Western directions are left out: the game
// mirrors the eastern ones (reflection mode EastToWest).
#include <cmath>

#include "noise.h"
#include "outputs.h"
#include "raster3d.h"

namespace artgen {

using Json = nlohmann::ordered_json;
using namespace raster3d;

namespace {

// One full turn in radians. Multiplying a phase from 0 to 1 by it runs a sine through one whole
// gait cycle.
constexpr float kTau = 6.2831853f;

// One animation. The name picks the pose and also goes into the sprite set; the speed only goes
// into the sprite set and has no effect on drawing.
struct StateDef {
    const char* name;
    int frames;
    float framesPerSecond;
};

// The posed figure for a state and frame, coloured from the seed.
using Poser = Mesh (*)(const char* state, float phase, uint64_t seed);

// Everything that sets one sheet apart. DrawSheet and SpriteSet both work from the same Figure, so
// the picture and its description agree on cell size, foot point and row order.
struct Figure {
    const char* file;
    int directions;  // 2, 4, 8, 16 or 32
    int cellW, cellH;
    float pixelsPerUnit;
    float footFromBottom;  // pixels between the cell's bottom edge and the foot point
    // The order here fixes the row order in the sheet and the order of the states in the sprite
    // set.
    std::vector<StateDef> states;
    Poser pose;
};

// The compass names of a mode's set, clockwise from north, with the bearing of each.
std::vector<std::pair<const char*, float>> EasternDirections(int n) {
    static const char* kFour[] = {"N", "E", "S"};
    static const char* kEight[] = {"N", "NE", "E", "SE", "S"};
    static const char* kSixteen[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE", "S"};
    static const char* kThirtyTwo[] = {"N", "NbE", "NNE", "NEbN", "NE", "NEbE", "ENE", "EbN", "E",
                                       "EbS", "ESE", "SEbE", "SE", "SEbS", "SSE", "SbE", "S"};
    std::vector<std::pair<const char*, float>> out;
    // The loop below would give bearings 0 and 180 for two directions, so the single eastern view
    // is returned here.
    if (n == 2) return {{"E", 90}};
    const float step = 360.0f / float(n);
    // Both ends are included, so n directions give n / 2 + 1 entries. For n = 8 the step is 45 and
    // the bearings are 0, 45, 90, 135 and 180, matching the five names in kEight. A count outside
    // 4, 8, 16 and 32 would take its names from the last table.
    for (int k = 0; k <= n / 2; ++k) {
        const char* name = n == 4 ? kFour[k] : n == 8 ? kEight[k] : n == 16 ? kSixteen[k] : kThirtyTwo[k];
        out.push_back({name, float(k) * step});
    }
    return out;
}

int ModeOf(int directions) { return directions == 2 ? 0 : directions == 4 ? 1 : directions == 8 ? 2 : directions == 16 ? 3 : 4; }

// One row per state and kept direction: the walker has 2 states and 5 directions, hence 10 rows.
int Rows(const Figure& f) { return int(f.states.size() * EasternDirections(f.directions).size()); }
// The widest state sets the column count, so a one-frame Idle row leaves its other cells unfilled.
// Starting at 1 keeps the sheet from having zero width.
int Columns(const Figure& f) {
    int c = 1;
    for (const StateDef& s : f.states) c = std::max(c, s.frames);
    return c;
}

// Draws one frame seen from one bearing. The phase is frame / frames, so four frames give 0, 0.25,
// 0.5 and 0.75; phase 1 is left out because it would repeat frame 0 when the animation loops.
Image Cell(const Figure& f, const StateDef& s, int frame, float bearing, uint64_t seed) {
    View v;
    v.bearing = bearing;
    v.pixelsPerUnit = f.pixelsPerUnit;
    // Image y runs downwards, so the foot height is taken from the cell height: the walker's
    // origin is at (24, 61) in a 48 by 64 cell. SpriteSet's pivot describes the same point and
    // must change with it.
    v.origin = {float(f.cellW) / 2, float(f.cellH) - f.footFromBottom};
    Image img = Render(f.pose(s.name, float(frame) / float(std::max(s.frames, 1)), seed), f.cellW, f.cellH, v);
    OutlineAlpha(img, 1.2f, Hex(0x1A1420));
    return img;
}

// Fills the sheet with states in the outer loop and directions in the inner one. SpriteSet lists
// them in the same order, and the two must stay in step.
Image DrawSheet(const Figure& f, uint64_t seed) {
    const auto dirs = EasternDirections(f.directions);
    const int rows = Rows(f), cols = Columns(f);
    Image sheet(cols * f.cellW, rows * f.cellH);
    int row = 0;
    for (const StateDef& s : f.states)
        for (const auto& [name, bearing] : dirs) {
            // The subtraction turns a row counted from the bottom into a y from the top. With 10
            // rows of 64 pixels, row 0 lands at y = 576 and row 9 at y = 0.
            for (int fr = 0; fr < s.frames; ++fr) sheet.Composite(Cell(f, s, fr, bearing, seed), fr * f.cellW, (rows - 1 - row) * f.cellH);
            ++row;
        }
    BleedColour(sheet);
    return sheet;
}

// Builds the description from the Figure alone, without drawing anything. A braced list made up of
// pairs that start with a string becomes a JSON object, while plain number pairs such as the cell
// size become arrays.
Json SpriteSet(const Figure& f) {
    Json states = Json::array();
    for (const StateDef& s : f.states) {
        Json names = Json::array();
        for (const auto& d : EasternDirections(f.directions)) names.push_back(d.first);
        states.push_back({{"name", s.name}, {"frameCount", s.frames}, {"framesPerSecond", s.framesPerSecond}, {"directions", names}});
    }
    return {{"cell", {f.cellW, f.cellH}},
            {"pivot", {0.5, f.footFromBottom / float(f.cellH)}},
            {"pixelsPerUnit", f.pixelsPerUnit},
            {"billboard", true},
            {"directionMode", ModeOf(f.directions)},
            {"reflectionMode", 1},
            {"states", states}};
}

// A colour near base, varied a little by the seed.
Rgba Tint(Rgba base, Rng& rng, float amount = 0.08f) {
    // Each call takes one number from rng, so adding or reordering Tint calls changes the later
    // colours for the same seed. The default amount gives a brightness factor between 0.92 and
    // 1.08.
    return Shade(base, 1 + rng.Range(-amount, amount));
}

// Compares the text, not the pointers. Any state other than Idle counts as moving, so a new
// resting state would need adding here.
bool Moving(const char* state) { return std::string_view(state) != "Idle"; }

// --- The figures ---

Mesh Walker(const char* state, float phase, uint64_t seed) {
    // The generator restarts from the seed on every call, which gives all frames and directions of
    // a sheet the same colours. The draws must therefore not depend on the state or phase.
    Rng rng(seed);
    const Rgba coats[] = {Hex(0x3A5A8C), Hex(0x8C3A4A), Hex(0x4A7A4A), Hex(0x6A4A8C)};
    const Rgba coat = Tint(coats[rng.Int(0, 3)], rng), trousers = Tint(Hex(0x4A4A55), rng), skin = Tint(Hex(0xE8B890), rng, 0.04f);
    const Rgba hair = Tint(Hex(0x3A2A20), rng), shoes = Hex(0x2A2024);
    const bool moving = Moving(state);
    // Over the four walking frames s is 0, 1, 0, -1, so the legs swing by 0, 28, 0 and -28
    // degrees.
    const float s = std::sin(kTau * phase), swing = moving ? 28 * s : 0;
    // The body is highest, by 0.035, when the legs pass each other (s = 0) and lowest at full
    // stride.
    const float bob = moving ? 0.035f * (1 - std::fabs(s)) : 0;
    Mesh m;
    const M4 hips = Translate({0, 0.92f + bob, 0});
    m.Add(Box({0.17f, 0.08f, 0.1f}, trousers), hips * Translate({0, 0.04f, 0}));
    m.Add(Box({0.2f, 0.28f, 0.12f}, coat), hips * Translate({0, 0.38f, 0}));
    m.Add(Box({0.12f, 0.13f, 0.12f}, skin), hips * Translate({0, 0.82f, 0}));
    m.Add(Box({0.13f, 0.05f, 0.13f}, hair), hips * Translate({0, 0.95f, -0.01f}));
    m.Add(Box({0.13f, 0.1f, 0.03f}, hair), hips * Translate({0, 0.86f, -0.11f}));
    for (float side : {-1.0f, 1.0f}) {
        // The two legs swing in opposite directions, and a knee bends only while its own leg angle
        // is negative. At s = 1 side -1 has leg -28 and knee 35, while side 1 has leg 28 and a
        // straight knee.
        const float leg = side * swing, knee = moving ? std::max(0.0f, side * -s) * 35 : 0;
        const M4 thigh = hips * Translate({side * 0.1f, 0, 0}) * RotX(leg);
        m.Add(Limb(0.46f, 0.13f, 0.14f, trousers), thigh);
        // Multiplying on the right places the shin in the thigh's own frame, at its lower end, so
        // it follows the hip swing before adding the knee bend. The 0.46 must match the thigh's
        // length or the joint opens.
        const M4 shin = thigh * Translate({0, -0.46f, 0}) * RotX(knee);
        m.Add(Limb(0.42f, 0.11f, 0.12f, trousers), shin);
        m.Add(Box({0.06f, 0.04f, 0.11f}, shoes), shin * Translate({0, -0.44f, 0.04f}));
        // Each arm swings against the leg on its side at 0.8 of the angle: leg 28 gives arm -22.4.
        // The small Z turn holds the arms away from the body.
        const M4 arm = hips * Translate({side * 0.27f, 0.62f, 0}) * RotX(-leg * 0.8f) * RotZ(side * 6);
        m.Add(Limb(0.3f, 0.09f, 0.09f, coat), arm);
        const M4 fore = arm * Translate({0, -0.3f, 0}) * RotX(moving ? -20.0f : -5.0f);
        m.Add(Limb(0.26f, 0.08f, 0.08f, coat), fore);
        m.Add(Box({0.045f, 0.05f, 0.045f}, skin), fore * Translate({0, -0.3f, 0}));
    }
    return m;
}

Mesh CamelMesh(const char* state, float phase, uint64_t seed) {
    Rng rng(seed);
    const Rgba hide = Tint(Hex(0xC8945A), rng), dark = Shade(hide, 0.8f), saddle = Tint(Hex(0x9A3A2A), rng);
    const bool moving = Moving(state);
    // The nod uses the cosine, a quarter cycle away from the swing: it is 6, 0, -6, 0 while the
    // swing is 0, 22, 0, -22.
    const float s = std::sin(kTau * phase), swing = moving ? 22 * s : 0, nod = moving ? 6 * std::cos(kTau * phase) : 0;
    Mesh m;
    m.Add(Box({0.32f, 0.28f, 0.82f}, hide), Translate({0, 1.5f, 0}));
    m.Add(Box({0.24f, 0.2f, 0.34f}, hide), Translate({0, 1.86f, -0.08f}));
    m.Add(Box({0.14f, 0.1f, 0.16f}, hide), Translate({0, 2.08f, -0.08f}));
    m.Add(Box({0.34f, 0.04f, 0.3f}, saddle), Translate({0, 1.8f, 0.38f}));
    const M4 neck = Translate({0, 1.55f, 0.78f}) * RotX(38 + nod);
    m.Add(Box({0.1f, 0.42f, 0.12f}, hide), neck * Translate({0, 0.38f, 0}));
    // The -38 undoes the neck's fixed lean, leaving the head level apart from the nod.
    m.Add(Box({0.11f, 0.12f, 0.24f}, hide), neck * Translate({0, 0.8f, 0.1f}) * RotX(-38));
    m.Add(Box({0.03f, 0.06f, 0.03f}, dark), neck * Translate({0.07f, 0.92f, 0.02f}));
    m.Add(Box({0.03f, 0.06f, 0.03f}, dark), neck * Translate({-0.07f, 0.92f, 0.02f}));
    // Each row holds x, z and the sign of the swing. Diagonally opposite legs share a sign and so
    // move together.
    const float legs[4][3] = {{-0.2f, 0.58f, 1}, {0.2f, 0.58f, -1}, {-0.2f, -0.6f, -1}, {0.2f, -0.6f, 1}};
    for (const auto& l : legs) {
        const M4 upper = Translate({l[0], 1.28f, l[1]}) * RotX(l[2] * swing);
        m.Add(Limb(0.62f, 0.13f, 0.14f, hide), upper);
        const M4 lower = upper * Translate({0, -0.62f, 0}) * RotX(moving ? std::max(0.0f, -l[2] * s) * 25 : 0);
        m.Add(Limb(0.62f, 0.1f, 0.1f, hide), lower);
        m.Add(Box({0.08f, 0.03f, 0.1f}, dark), lower * Translate({0, -0.63f, 0.02f}));
    }
    m.Add(Limb(0.45f, 0.05f, 0.05f, dark), Translate({0, 1.68f, -0.82f}) * RotX(-20 + swing * 0.3f));
    return m;
}

Mesh HoundMesh(const char* state, float phase, uint64_t seed) {
    Rng rng(seed);
    const Rgba coat = Tint(Hex(0x2B2A2E), rng, 0.1f), belly = Shade(coat, 1.35f), eye = Hex(0xE0302A);
    const bool moving = Moving(state);
    // The heave runs at twice the gait rate, so the body rises and falls once per step: +0.04,
    // -0.04, +0.04, -0.04 over four frames.
    const float s = std::sin(kTau * phase), swing = moving ? 30 * s : 0, heave = moving ? 0.04f * std::cos(2 * kTau * phase) : 0;
    Mesh m;
    const M4 body = Translate({0, heave, 0});
    m.Add(Box({0.17f, 0.18f, 0.3f}, coat), body * Translate({0, 1.08f, -0.32f}) * RotX(12));
    m.Add(Box({0.2f, 0.25f, 0.32f}, coat), body * Translate({0, 1.22f, 0.18f}) * RotX(-8));
    m.Add(Box({0.12f, 0.12f, 0.26f}, coat), body * Translate({0, 1.5f, -0.05f}) * RotX(10));  // the hunch
    m.Add(Box({0.15f, 0.08f, 0.34f}, belly), body * Translate({0, 0.98f, 0.05f}));
    const M4 head = body * Translate({0, 1.42f, 0.58f}) * RotX(14);
    m.Add(Box({0.12f, 0.12f, 0.17f}, coat), head);
    m.Add(Box({0.07f, 0.07f, 0.24f}, coat), head * Translate({0, -0.05f, 0.36f}));
    m.Add(Box({0.025f, 0.025f, 0.02f}, eye), head * Translate({0.085f, 0.04f, 0.16f}));
    m.Add(Box({0.025f, 0.025f, 0.02f}, eye), head * Translate({-0.085f, 0.04f, 0.16f}));
    for (float side : {-1.0f, 1.0f}) m.Add(Box({0.03f, 0.1f, 0.05f}, coat), head * Translate({side * 0.08f, 0.18f, -0.08f}) * RotX(-20));
    const float legs[4][3] = {{-0.14f, 0.34f, 1}, {0.14f, 0.34f, -1}, {-0.13f, -0.46f, -1}, {0.13f, -0.46f, 1}};
    for (const auto& l : legs) {
        const M4 upper = body * Translate({l[0], 1.02f, l[1]}) * RotX(l[2] * swing);
        m.Add(Limb(0.52f, 0.09f, 0.1f, coat), upper);
        // The lower legs keep a resting bend, -18 degrees behind and 12 in front, even when idle.
        // Lifting adds up to 30, so a hind leg reaches 12 and a front leg 42.
        const M4 lower = upper * Translate({0, -0.52f, 0}) * RotX((l[1] < 0 ? -18.0f : 12.0f) + (moving ? std::max(0.0f, -l[2] * s) * 30 : 0));
        m.Add(Limb(0.5f, 0.07f, 0.07f, coat), lower);
        m.Add(Box({0.05f, 0.025f, 0.08f}, coat), lower * Translate({0, -0.5f, 0.04f}));
    }
    m.Add(Limb(0.5f, 0.04f, 0.04f, coat), body * Translate({0, 1.16f, -0.6f}) * RotX(-55 + swing * 0.5f));
    return m;
}

Mesh Wagon(const char* state, float phase, uint64_t seed) {
    Rng rng(seed);
    const Rgba paint = Tint(Hex(0xA83A32), rng), roof = Hex(0x3A3036), window = Hex(0xF2D27A), iron = Hex(0x26222A);
    // The wheel prism has eight sides and looks the same after 45 degrees, so a cycle needs only
    // that much turn. Two frames give 0 and 22.5 degrees.
    const float turn = Moving(state) ? 360.0f / 8 * phase : 0;
    Mesh m;
    m.Add(Box({0.72f, 0.52f, 1.55f}, paint), Translate({0, 1.02f, 0}));
    m.Add(Box({0.8f, 0.07f, 1.66f}, roof), Translate({0, 1.6f, 0}));
    m.Add(Box({0.6f, 0.06f, 1.5f}, roof), Translate({0, 1.7f, 0}));
    m.Add(Box({0.76f, 0.05f, 1.5f}, iron), Translate({0, 0.5f, 0}));
    for (float side : {-1.0f, 1.0f}) {
        for (int w = 0; w < 3; ++w) m.Add(Box({0.01f, 0.16f, 0.3f}, window), Translate({side * 0.73f, 1.18f, -1.0f + float(w) * 1.0f}));
        for (float z : {-1.0f, 1.0f}) {
            // RotZ(90) applies first and lays the prism's axis along the axle; only then does RotX
            // roll it. Swapping the two would tip the wheel instead of spinning it.
            const M4 hub = Translate({side * 0.66f, 0.32f, z}) * RotX(turn) * RotZ(90);
            m.Add(Prism(8, 0.3f, 0.3f, 0.1f, iron), hub * Translate({0, -0.05f, 0}));
            m.Add(Box({0.04f, 0.26f, 0.04f}, Hex(0xB8B0A0)), Translate({side * 0.72f, 0.32f, z}) * RotX(turn));
        }
    }
    for (float z : {-1.0f, 1.0f}) m.Add(Box({0.08f, 0.06f, 0.12f}, iron), Translate({0, 0.58f, z * 1.66f}));
    // The front end has a door and a lamp; the back a ladder.
    m.Add(Box({0.26f, 0.4f, 0.02f}, Shade(paint, 0.7f)), Translate({0, 0.98f, 1.56f}));
    m.Add(Box({0.08f, 0.08f, 0.04f}, window), Translate({0.5f, 1.3f, 1.57f}));
    for (int r = 0; r < 4; ++r) m.Add(Box({0.22f, 0.02f, 0.03f}, iron), Translate({-0.3f, 0.7f + float(r) * 0.22f, -1.58f}));
    return m;
}

std::vector<Figure> Figures() {
    return {
        {"walker", 8, 48, 64, 32, 3, {{"Idle", 1, 1}, {"Walk", 4, 8}}, Walker},
        {"camel", 8, 96, 80, 26, 3, {{"Idle", 1, 1}, {"Walk", 4, 6}}, CamelMesh},
        {"hound", 16, 80, 64, 30, 3, {{"Idle", 1, 1}, {"Walk", 4, 10}}, HoundMesh},
        {"wagon", 4, 112, 72, 26, 3, {{"Idle", 1, 1}, {"Roll", 2, 8}}, Wagon},
    };
}

}  // namespace

// Registers one sheet per figure without drawing it; the drawing happens when the stored function
// is called with a seed. That seed affects only colours, so the size and sprite set can be fixed
// here.
void AddFigureOutputs(std::vector<Output>& out) {
    for (const Figure& f : Figures()) {
        // The size given here must equal what DrawSheet builds: the walker is 4 × 48 = 192 wide
        // and 10 × 64 = 640 high. The lambda copies f because the vector from Figures() is gone
        // after the loop.
        Output o{std::string("characters/") + f.file + ".png", "directional", Columns(f) * f.cellW, Rows(f) * f.cellH,
                 [f](uint64_t seed) { return DrawSheet(f, seed); }};
        o.info["spriteSet"] = SpriteSet(f);
        out.push_back(std::move(o));
    }
}

}  // namespace artgen
