// The pixel look's settings record, its shared material and its threshold textures.
#include "game/rendering/PixelNostalgiaSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/shader.h"

namespace game {
namespace {

// Supplies what the pixel look draws with: threshold textures built from these matrices, a
// material shared by the cameras, and settings records read from JSON. MakeBayerTexture scales a
// matrix to bytes, with MatrixSize and MatrixEntries choosing it by the same index. CreateMaterial
// leaves the material null when the shader is missing, and callers test for that. Load reads a
// file's text and passes it to FromJson, which returns either a complete record or null with a
// reason.
constexpr int kBayer2[] = {0, 2, 3, 1};
constexpr int kBayer3[] = {0, 7, 3, 6, 5, 2, 4, 1, 8};
constexpr int kBayer4[] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
constexpr int kBayer8[] = {
    0,  48, 12, 60, 3,  51, 15, 63,  //
    32, 16, 44, 28, 35, 19, 47, 31,  //
    8,  56, 4,  52, 11, 59, 7,  55,  //
    40, 24, 36, 20, 43, 27, 39, 23,  //
    2,  50, 14, 62, 1,  49, 13, 61,  //
    34, 18, 46, 30, 33, 17, 45, 29,  //
    10, 58, 6,  54, 9,  57, 5,  53,  //
    42, 26, 38, 22, 41, 25, 37, 21};

}  // namespace

std::shared_ptr<engine::Material> PixelNostalgiaSettings::pixelNostalgiaMaterial;
std::array<std::shared_ptr<engine::Texture2D>, 4> PixelNostalgiaSettings::bayerTextures;

// An index outside 0 to 3 goes to the nearest end: -1 gives the 2×2 matrix, 7 the 8×8. AppendChain
// replaces such an index by 3 before it gets here.
int PixelNostalgiaSettings::MatrixSize(int index) {
    static constexpr int sizes[] = {2, 3, 4, 8};
    return sizes[std::clamp(index, 0, 3)];
}

// The pointer refers to a static table the caller must not free; it holds MatrixSize(index)
// squared entries for the same index.
const int* PixelNostalgiaSettings::MatrixEntries(int index) {
    static const int* entries[] = {kBayer2, kBayer3, kBayer4, kBayer8};
    return entries[std::clamp(index, 0, 3)];
}

std::shared_ptr<engine::Texture2D> PixelNostalgiaSettings::MakeBayerTexture(int index) {
    const int n = MatrixSize(index);
    const int* m = MatrixEntries(index);
    auto t = std::make_shared<engine::Texture2D>(n, n, engine::TextureFormat::RGBA32, false);
    // Point filtering keeps neighbouring thresholds from blending, and repeating lets the small
    // matrix tile the whole picture.
    t->SetFilterMode(engine::FilterMode::Point);
    t->SetWrapMode(engine::WrapMode::Repeat);
    auto& raw = t->rawData();
    for (int i = 0; i < n * n; ++i) {
        // Whole-number arithmetic gives the exact truncation of entry / (n² − 1) × 255.
        const uint8_t v = uint8_t(m[i] * 255 / (n * n - 1));
        for (int c = 0; c < 4; ++c) raw[size_t(i) * 4 + size_t(c)] = v;
    }
    t->Apply();
    return t;
}

// Replaces whatever material is set, so callers check for null first.
void PixelNostalgiaSettings::CreateMaterial() {
    // Asked for every frame while the material is absent: a shader found missing is not looked for (nor
    // reported) again among the same assets, so the error lines come once, not every frame.
    static std::string missingIn;
    const std::string& assets = engine::Engine::Current().config().assetsDir;
    if (missingIn == assets) return;
    auto shader = engine::Shader::Find("Hidden/PixelNostalgia");
    if (!shader) {
        // Remembering the folder rather than a plain flag lets the search run again when the
        // assets folder changes.
        missingIn = assets;
        engine::LogError("PixelNostalgia: the shader \"Hidden/PixelNostalgia\" is missing; the effect stays off");
        return;
    }
    pixelNostalgiaMaterial = std::make_shared<engine::Material>(shader);
}

// The four go together because UpdateEffectSettings tests only the first. The material is kept, so
// enabling again needs no new shader search.
void PixelNostalgiaSettings::ReleaseResources() {
    for (auto& t : bayerTextures) t.reset();
}

// Reading is strict: a wrong type or an unknown name rejects the whole text, so a half-filled
// record is never returned. Fields left out keep their defaults, and error is written only on
// failure and may be null.
std::shared_ptr<PixelNostalgiaSettings> PixelNostalgiaSettings::FromJson(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<PixelNostalgiaSettings> {
        if (error) *error = why;
        return nullptr;
    };
    // With exceptions switched off, malformed text comes back as a discarded value, tested on the
    // next line.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto s = std::make_shared<PixelNostalgiaSettings>();
    struct IntField { const char* name; int* p; };
    struct BoolField { const char* name; bool* p; };
    struct Vec2Field { const char* name; engine::Vec2* p; };
    // These tables tie each JSON name to its member in the new record. A new setting needs an
    // entry here, or files that use it are refused as having an unknown field.
    const IntField ints[] = {{"bayerIndex", &s->bayerIndex}, {"rBitDepth", &s->rBitDepth}, {"gBitDepth", &s->gBitDepth},
                             {"bBitDepth", &s->bBitDepth}, {"grayscaleDepth", &s->grayscaleDepth},
                             {"autoSelectSeparation", &s->autoSelectSeparation}, {"ditherSeparation", &s->ditherSeparation},
                             {"selectedSizeOption", &s->selectedSizeOption}, {"selectedBitDepthOption", &s->selectedBitDepthOption}};
    const BoolField bools[] = {{"grayscale", &s->grayscale}, {"doDithering", &s->doDithering}, {"matchCameraSize", &s->matchCameraSize},
                               {"doAscii", &s->doAscii}, {"doCRT", &s->doCRT}};
    const Vec2Field vecs[] = {{"windowSize", &s->windowSize}, {"customWindowSize", &s->customWindowSize}};
    for (auto& [key, v] : j.items()) {
        bool known = false;
        for (auto& f : ints)
            if (key == f.name) {
                // A number written with a fraction, even 8.0, is not an integer to the parser and
                // is refused.
                if (!v.is_number_integer()) return fail(engine::Str("\"", key, "\" must be a whole number"));
                *f.p = v.get<int>();
                known = true;
            }
        for (auto& f : bools)
            if (key == f.name) {
                if (!v.is_boolean()) return fail(engine::Str("\"", key, "\" must be true or false"));
                *f.p = v.get<bool>();
                known = true;
            }
        for (auto& f : vecs)
            if (key == f.name) {
                // The order matters: the elements are looked at only once the value is known to be
                // an array of two.
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    return fail(engine::Str("\"", key, "\" must be [width, height]"));
                *f.p = engine::Vec2(v[0].get<float>(), v[1].get<float>());
                known = true;
            }
        // The one float setting, so it is handled without a table.
        if (key == "scalarSize") {
            if (!v.is_number()) return fail("\"scalarSize\" must be a number");
            s->scalarSize = v.get<float>();
            known = true;
        }
        // Catches misspelt names, which would otherwise leave a default in place unnoticed;
        // asciiLUT is refused here as well.
        if (!known) return fail(engine::Str("unknown field \"", key, "\""));
    }
    // Checked after the loop on the final value; a text without the field passes with the default
    // 3.
    if (s->bayerIndex < 0 || s->bayerIndex > 3) return fail("\"bayerIndex\" must be 0, 1, 2 or 3");
    return s;
}

// Returns null both for a file that cannot be read and for one that is refused, each with its own
// error line, so callers must check the result.
std::shared_ptr<PixelNostalgiaSettings> PixelNostalgiaSettings::Load(const std::string& relativePath) {
    std::string text;
    if (!engine::assets::ReadText(relativePath, text)) {
        engine::LogError(engine::Str("Pixel settings \"", relativePath, "\" not found"));
        return nullptr;
    }
    std::string error;
    auto s = FromJson(text, &error);
    if (!s) engine::LogError(engine::Str("Pixel settings \"", relativePath, "\" cannot be read: ", error));
    return s;
}

}  // namespace game
