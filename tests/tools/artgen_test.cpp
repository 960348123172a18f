// The art generator: the committed pictures are what it draws from the seed, the engine loads every
// one of them, and they keep what the game relies on (standing drawings touch the ground, tiles meet
// at their seams, flipbook cells hold frames, gallery pictures tell apart at thumbnail size).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "atlas.h"
#include "draw.h"
#include "frames.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "gallery.h"
#include "outputs.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Draws chosen pictures again into a scratch folder and compares their bytes with the files under
// kArt, tries the drawing and atlas code on small inputs with known answers, and then loads the
// committed pictures through the engine. The loading tests take their work from art.json and
// gallery.json, so they see only what these list. IndexedDrawings flattens art.json so that a
// whole file and a drawing inside an atlas can be checked by the same code, each through the
// region it covers.
const fs::path kArt = fs::path(GW_TEST_ASSETS_DIR) / "art";

// A file that cannot be opened reads as empty, so two missing files would compare equal;
// MatchesTheCommittedFile rules that out by asking for committed bytes first.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// With exceptions turned off, a missing or malformed file gives a discarded value, for which
// is_object() is false.
Json ReadJson(const fs::path& p) {
    std::ifstream f(p);
    return Json::parse(f, nullptr, false);
}

// A scratch folder of this process, removed afterwards.
struct Scratch {
    // The name depends on the process alone, so two Scratch objects must not be alive at once: the
    // second would clear the folder of the first.
    fs::path dir = fs::temp_directory_path() / ("artgen-test-" + std::to_string(::getpid()));
    Scratch() { fs::remove_all(dir); }
    ~Scratch() {
        // The overload with an error code does not throw, as a destructor must not.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// --- Determinism: a handful of pictures drawn again match the committed files byte for byte. ---

class RegeneratedArt : public ::testing::TestWithParam<const char*> {};

TEST_P(RegeneratedArt, MatchesTheCommittedFile) {
    Scratch scratch;
    std::string error;
    ASSERT_TRUE(artgen::Generate(scratch.dir.string(), {GetParam()}, artgen::kDefaultSeed, error)) << error;
    std::vector<uint8_t> fresh = ReadBytes(scratch.dir / GetParam()), committed = ReadBytes(kArt / GetParam());
    ASSERT_FALSE(committed.empty()) << GetParam() << " is not committed";
    // Comparing inside EXPECT_TRUE keeps a failure to one line, where EXPECT_EQ would print the
    // bytes of both files.
    EXPECT_TRUE(fresh == committed) << GetParam() << " differs from the committed file: run artgen --out assets/art";
}

INSTANTIATE_TEST_SUITE_P(Handful, RegeneratedArt,
                         ::testing::Values("gallery/livello_1_1.png", "gallery/nebbia_7.png", "gallery/bianco_e_nero_2.png",
                                           "gallery/cartoncino_1.png", "level0/atlas.png", "level0/ground_grass.png",
                                           "ui/slot_frame.png", "particles/petal.png", "characters/walker.png",
                                           "characters/wagon.png", "world/flame.png", "world/ink_cow.png"));

TEST(RegeneratedArt, SpriteSetFilesMatchAndNameTheirSheet) {
    Scratch scratch;
    std::string error;
    // Only the picture is asked for; the sprite set file that describes it has to be written along
    // with it.
    ASSERT_TRUE(artgen::Generate(scratch.dir.string(), {"characters/hound.png"}, artgen::kDefaultSeed, error)) << error;
    const fs::path set = fs::path("characters") / "hound_sheet.json";
    EXPECT_TRUE(ReadBytes(scratch.dir / set) == ReadBytes(kArt / set)) << "run artgen --out assets/art";
    EXPECT_EQ(ReadJson(kArt / set)["texture"], "art/characters/hound.png");
}

TEST(RegeneratedArt, ChoosingOneAtlasDrawingWritesTheAtlasAndEverySpriteFileInIt) {
    Scratch scratch;
    std::string error;
    // The chosen name is a drawing that lives inside level0/atlas.png, so asking for it must bring
    // the whole atlas, and no picture of its own.
    ASSERT_TRUE(artgen::Generate(scratch.dir.string(), {"level0/tree_1.png"}, artgen::kDefaultSeed, error)) << error;
    EXPECT_TRUE(ReadBytes(scratch.dir / "level0" / "atlas.png") == ReadBytes(kArt / "level0" / "atlas.png")) << "run artgen --out assets/art";
    EXPECT_FALSE(fs::exists(scratch.dir / "level0" / "tree_1.png"));
    const Json drawings = ReadJson(kArt / "art.json")["files"]["level0/atlas.png"]["drawings"];
    // Keeps the loop below from passing because it has nothing to look at.
    ASSERT_GT(drawings.size(), 20u);
    for (auto& [file, e] : drawings.items()) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(ReadBytes(scratch.dir / file) == ReadBytes(kArt / file)) << "run artgen --out assets/art";
        EXPECT_EQ(ReadJson(kArt / file)["texture"], "art/level0/atlas.png");
        // The rectangle is held in two places, the sprite file and the index, and both must agree.
        EXPECT_EQ(ReadJson(kArt / file)["rect"], e["rect"]);
    }
}

TEST(RegeneratedArt, IndexFilesMatchAndTheSeedDrivesThePicture) {
    Scratch scratch;
    std::string error;
    ASSERT_TRUE(artgen::Generate(scratch.dir.string(), {"particles/soft_dot.png"}, artgen::kDefaultSeed, error)) << error;
    // One small picture was asked for, yet both index files must come out complete, equal to the
    // committed ones.
    for (const char* index : {"gallery.json", "art.json"})
        EXPECT_TRUE(ReadBytes(scratch.dir / index) == ReadBytes(kArt / index)) << index << " differs from the committed file";

    const std::vector<artgen::Output> outputs = artgen::AllOutputs();
    auto it = std::find_if(outputs.begin(), outputs.end(), [](const artgen::Output& o) { return o.path == "gallery/nebbia_1.png"; });
    ASSERT_NE(it, outputs.end());
    // The same output drawn from seeds 1 and 2 must differ, which shows that the seed reaches the
    // drawing.
    EXPECT_TRUE(artgen::EncodePng(artgen::Render(*it, 1)) != artgen::EncodePng(artgen::Render(*it, 2)));
    // A name that matches no output must be reported as a failure.
    EXPECT_FALSE(artgen::Generate(scratch.dir.string(), {"no/such.png"}, artgen::kDefaultSeed, error));
}

// --- The drawing library. ---

TEST(DrawingLibrary, AntiAliasedEdgesCoverTheShapesArea) {
    struct Case {
        artgen::Shape shape;
        float area;
    };
    // The areas are worked out by hand: 400 pi is about 1257 for the circle, half sizes of 18 and
    // 9 give 36 * 18 = 648, and the triangle is half the cross product of two sides, (3024 - 96) /
    // 2 = 1464.
    const Case cases[] = {
        {artgen::Circle({32.3f, 31.7f}, 20), 3.14159265f * 400},
        {artgen::RoundRect({32, 32}, {18, 9}, 0, 0.4f), 36 * 18},
        {artgen::Polygon({{4, 4}, {60, 10}, {20, 58}}), 0.5f * std::abs(56 * 54 - 6 * 16)},
    };
    for (const Case& c : cases) {
        artgen::Image img(64, 64);
        artgen::Fill(img, c.shape, artgen::Hex(0xFFFFFF));
        // A pixel half covered by the shape adds about 0.5, so the sum of alpha over the picture
        // is the covered area in pixels.
        float sum = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) sum += img.at(x, y).a;
        EXPECT_NEAR(sum, c.area, c.area * 0.01f);
    }
}

TEST(DrawingLibrary, WrappedStrokesComeBackAcrossTheEdge) {
    artgen::Image img(32, 32);
    artgen::BrushStyle st{.width = 6, .taperStart = 0, .taperEnd = 0, .wrap = true};
    // The stroke runs to x = 44 on a picture 32 wide, so the part from 32 to 44 returns at 0 to
    // 12; column 5 shows what would lie at 37.
    artgen::Brush(img, {{20, 16}, {44, 16}}, st, artgen::Hex(0x000000));
    EXPECT_GT(img.at(31, 16).a, 0.9f);
    EXPECT_GT(img.at(5, 16).a, 0.9f);  // the part past the right edge
    // With half the width, 3, added at each end, the returning part reaches 15 and the start
    // begins at 17, so column 15 stays clear between them.
    EXPECT_EQ(img.at(15, 16).a, 0.0f);
}

// --- Atlases. ---

struct PackCase {
    const char* name;
    std::vector<std::pair<int, int>> sizes;
    // Added on all four sides: a 48 x 64 drawing with a padding of 4 takes up a 56 x 72 cell.
    int padding;
};

class AtlasPacking : public ::testing::TestWithParam<PackCase> {};

TEST_P(AtlasPacking, PlacesEveryDrawingInsideWithItsPaddingAndNoOverlap) {
    const PackCase& c = GetParam();
    const artgen::AtlasLayout l = artgen::PackAtlas(c.sizes, c.padding);
    // A width of 0 is the answer for drawings that do not fit, and the checks below mean nothing
    // then.
    ASSERT_GT(l.width, 0);
    ASSERT_EQ(l.places.size(), c.sizes.size());
    // A power of two has a single bit set, so this gives 0: 256 & 255 is 0, while 192 & 191 is
    // 128. Zero would pass as well, which the check on the width above excludes.
    EXPECT_EQ(l.width & (l.width - 1), 0) << l.width;
    EXPECT_EQ(l.height & (l.height - 1), 0) << l.height;
    long long area = 0;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
        const artgen::AtlasPlace& a = l.places[i];
        SCOPED_TRACE(i);
        // Places come back in the order of the sizes given, and no drawing is turned on its side
        // to fit.
        EXPECT_EQ(a.width, c.sizes[i].first);
        EXPECT_EQ(a.height, c.sizes[i].second);
        // The padding stays inside the picture...
        EXPECT_GE(a.x - c.padding, 0);
        EXPECT_GE(a.y - c.padding, 0);
        EXPECT_LE(a.x + a.width + c.padding, l.width);
        EXPECT_LE(a.y + a.height + c.padding, l.height);
        // Starting with 1LL makes the product 64 bits wide. The padding counts as used space.
        area += 1LL * (a.width + 2 * c.padding) * (a.height + 2 * c.padding);
        // ... and no two padded cells share a pixel.
        for (size_t j = 0; j < i; ++j) {
            const artgen::AtlasPlace& b = l.places[j];
            // Two cells are apart when one ends before the other begins, on either axis. Touching
            // is allowed: with a padding of 2, a drawing 30 wide at x = 2 ends its cell at 34,
            // where the cell of one at x = 36 begins.
            const bool apart = a.x + a.width + c.padding <= b.x - c.padding || b.x + b.width + c.padding <= a.x - c.padding ||
                               a.y + a.height + c.padding <= b.y - c.padding || b.y + b.height + c.padding <= a.y - c.padding;
            EXPECT_TRUE(apart) << "overlaps drawing " << j;
        }
    }
    // Not wasteful: at least a quarter of the picture is used.
    EXPECT_GE(area * 4, 1LL * l.width * l.height);
    // Packing the same sizes again must put the first drawing in the same column, as a repeatable
    // picture needs.
    EXPECT_EQ(artgen::PackAtlas(c.sizes, c.padding).places[0].x, l.places[0].x);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, AtlasPacking,
    ::testing::Values(PackCase{"One", {{48, 64}}, 4}, PackCase{"SameSize", std::vector<std::pair<int, int>>(9, {30, 30}), 2},
                      PackCase{"MixedWithAWideStrip", {{512, 128}, {48, 64}, {256, 320}, {128, 80}, {48, 64}, {192, 192}, {256, 64}}, 4},
                      PackCase{"ManyTall", std::vector<std::pair<int, int>>(12, {20, 200}), 3}, PackCase{"NoPadding", {{16, 16}, {8, 8}, {8, 8}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AtlasPacking, SaysSoWhenTheDrawingsDoNotFit) {
    // With padding each cell is 108 pixels square, so two of them need 216 in one direction, more
    // than the limit of 128.
    EXPECT_EQ(artgen::PackAtlas({{100, 100}, {100, 100}}, 4, 128).width, 0);
    // A single drawing wider than the limit fails too, even without padding.
    EXPECT_EQ(artgen::PackAtlas({{130, 10}}, 0, 128).width, 0);
}

TEST(AtlasPicture, CopiesEachDrawingAndRepeatsItsEdgesOverThePaddingOnly) {
    const int pad = 2;
    // Two small drawings whose every pixel has its own colour, so a misplaced copy shows.
    std::vector<artgen::Image> pics = {artgen::Image(3, 2), artgen::Image(2, 4)};
    // Red tells the drawing, green the column and blue the row. Quarters and eighths are exact in
    // a float, so the colours can be compared with == below.
    for (size_t i = 0; i < pics.size(); ++i)
        for (int y = 0; y < pics[i].height(); ++y)
            for (int x = 0; x < pics[i].width(); ++x) pics[i].at(x, y) = {float(i + 1) / 4, float(x + 1) / 8, float(y + 1) / 8, 1};
    const artgen::AtlasLayout l = artgen::PackAtlas({{3, 2}, {2, 4}}, pad);
    const artgen::Image atlas = artgen::BuildAtlas(l, pics, pad);
    ASSERT_EQ(atlas.width(), l.width);
    ASSERT_EQ(atlas.height(), l.height);
    // For each atlas pixel, the drawing whose padded cell covers it, or -1 for none.
    std::vector<int> owner(size_t(l.width * l.height), -1);
    for (size_t i = 0; i < pics.size(); ++i) {
        const artgen::AtlasPlace& p = l.places[i];
        for (int y = -pad; y < p.height + pad; ++y)
            for (int x = -pad; x < p.width + pad; ++x) {
                // Clamping finds the nearest edge pixel for the padding: in the drawing 3 wide, x
                // = -2 reads column 0 and x = 4 reads column 2.
                const artgen::Rgba want = pics[i].at(std::clamp(x, 0, p.width - 1), std::clamp(y, 0, p.height - 1));
                const artgen::Rgba got = atlas.at(p.x + x, p.y + y);
                EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << "drawing " << i << " at " << x << ", " << y;
                owner[size_t((p.y + y) * l.width + p.x + x)] = int(i);
            }
    }
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
            if (owner[size_t(y * l.width + x)] < 0) {
                // Pixels outside every padded cell must stay clear, so the repeated edges go no
                // further than the padding.
                EXPECT_EQ(atlas.at(x, y).a, 0.0f) << x << ", " << y;
            }
}

// --- Every committed picture through the engine's loader. ---

class CommittedArt : public test::EngineTest {
protected:
    CommittedArt() : EngineTest(GW_TEST_ASSETS_DIR) {}
    // The index lists its files relative to art/, while the engine looks them up from the assets
    // folder.
    static std::shared_ptr<engine::Texture2D> Load(const std::string& path) {
        return engine::Texture2D::Load("art/" + path);
    }
};

// A drawing's rectangle in a loaded picture: the whole file, or its place in an atlas.
struct Region {
    int x = 0, y = 0, w = 0, h = 0;  // texture pixels from the bottom-left, as sprite rectangles count
};

// Turns a row counted from the top into the texture's rows from the bottom: for a region at y = 10
// with height 4, row 0 reads 13 and row 3 reads 10.
float Alpha(const engine::Texture2D& t, const Region& r, int x, int yFromTop) { return t.GetPixel32(r.x + x, r.y + r.h - 1 - yFromTop).a / 255.0f; }

// Every drawing of the index: (index key, entry, picture file, region), atlas drawings by sprite file.
struct IndexedDrawing {
    // The picture is the file that holds the pixels; for a drawing with a file of its own it
    // equals the name.
    std::string name, picture;
    Json entry;
    Region region;
    bool inAtlas = false;
};

std::vector<IndexedDrawing> IndexedDrawings(const Json& files) {
    std::vector<IndexedDrawing> out;
    for (auto& [path, e] : files.items()) {
        if (e["kind"] != "atlas") {
            // A file on its own covers its full listed size, starting from the corner.
            out.push_back({path, path, e, {0, 0, e["size"][0].get<int>(), e["size"][1].get<int>()}});
            continue;
        }
        for (auto& [file, d] : e["drawings"].items()) {
            // The rectangle is x, y, width, height. The atlas file itself gets no entry, only the
            // drawings in it.
            const Json& r = d["rect"];
            out.push_back({file, path, d, {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()}, true});
        }
    }
    return out;
}

TEST_F(CommittedArt, EveryIndexedFileLoadsAtItsSizeWithTheShapeItsKindNeeds) {
    Json index = ReadJson(kArt / "art.json");
    ASSERT_TRUE(index.is_object() && index["files"].is_object());
    // This first pass covers each listed file, atlases included; the second goes through the
    // drawings and tests them by kind.
    for (auto& [path, e] : index["files"].items()) {
        SCOPED_TRACE(path);
        auto tex = Load(path);
        ASSERT_TRUE(tex);
        ASSERT_EQ(tex->width(), e["size"][0].get<int>());
        ASSERT_EQ(tex->height(), e["size"][1].get<int>());
    }
    int atlasDrawings = 0;
    for (const IndexedDrawing& d : IndexedDrawings(index["files"])) {
        SCOPED_TRACE(d.name);
        auto tex = Load(d.picture);
        ASSERT_TRUE(tex);
        const Json& e = d.entry;
        const Region& r = d.region;
        ASSERT_EQ(r.w, e["size"][0].get<int>());
        ASSERT_EQ(r.h, e["size"][1].get<int>());
        // The region must lie within the picture before its pixels are read below.
        ASSERT_LE(r.x + r.w, tex->width());
        ASSERT_LE(r.y + r.h, tex->height());
        std::string kind = e["kind"];
        const int w = r.w, h = r.h;
        if (kind == "texture") {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) ASSERT_EQ(tex->GetPixel32(r.x + x, r.y + y).a, 255);
        }
        if (kind == "billboard" || kind == "particle" || kind == "interface") {
            // Cut out: clear corners.
            EXPECT_EQ(Alpha(*tex, r, 0, 0), 0.0f);
            // Only the top corners are tested, as a drawing that stands on the ground may well
            // fill the bottom ones.
            EXPECT_EQ(Alpha(*tex, r, w - 1, 0), 0.0f);
        }
        if (kind == "billboard" || kind == "particle") {
            // ... and something solid.
            float solid = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) solid = std::max(solid, Alpha(*tex, r, x, y));
            // The most solid pixel decides: more than 0.95 means an alpha of at least 243 out of
            // 255.
            EXPECT_GT(solid, 0.95f);
        }
        // Sheets are left out because their bottom row belongs to several cells, not to one
        // standing drawing.
        if (e.contains("pivot") && e["pivot"][1].get<float>() == 0.0f && kind != "sheet") {
            // A drawing standing on its pivot reaches down to its bottom row.
            float bottom = 0;
            for (int x = 0; x < w; ++x) bottom = std::max(bottom, Alpha(*tex, r, x, h - 1));
            EXPECT_GT(bottom, 0.5f) << "floats above the ground";
        }
        if (e.contains("pivot")) {
            fs::path side = fs::path("art") / d.name;
            // The sprite file sits beside the picture under the same name. An atlas drawing is
            // already named by its .json file, so replacing the extension leaves it as it is.
            auto sprite = engine::Sprite::Load(side.replace_extension(".json").string());
            ASSERT_TRUE(sprite);
            ASSERT_TRUE(sprite->texture);
            EXPECT_EQ(sprite->texture->path(), "art/" + d.picture);
            EXPECT_EQ(sprite->rect, engine::Vec4(float(r.x), float(r.y), float(w), float(h)));
            EXPECT_EQ(sprite->pivot.y, e["pivot"][1].get<float>());
            EXPECT_EQ(sprite->pixelsPerUnit, e["pixelsPerUnit"].get<float>());
        }
        atlasDrawings += d.inAtlas;
    }
    // At least one atlas drawing must have come through, or that path was not tested at all.
    EXPECT_GT(atlasDrawings, 0);
}

TEST_F(CommittedArt, TileableTexturesMeetAtTheirSeams) {
    Json index = ReadJson(kArt / "art.json");
    for (const IndexedDrawing& d : IndexedDrawings(index["files"])) {
        const Json& e = d.entry;
        if (!e.contains("tileable")) continue;
        SCOPED_TRACE(d.name);
        auto tex = Load(d.picture);
        ASSERT_TRUE(tex);
        const Region& r = d.region;
        const int w = r.w, h = r.h;
        // Colour as seen: premultiplied, so the hidden colour of clear pixels does not count.
        auto step = [&](int x0, int y0, int x1, int y1) {
            engine::Color32 p = tex->GetPixel32(r.x + x0, r.y + y0), q = tex->GetPixel32(r.x + x1, r.y + y1);
            // A red of 200 at alpha 128 counts as 200 * 128 / 255 = 100, and at alpha 0 as
            // nothing.
            auto pm = [](uint8_t c, uint8_t a) { return int(c) * int(a) / 255; };
            return std::abs(pm(p.r, p.a) - pm(q.r, q.a)) + std::abs(pm(p.g, p.a) - pm(q.g, q.a)) + std::abs(pm(p.b, p.a) - pm(q.b, q.a)) +
                   std::abs(int(p.a) - int(q.a));
        };
        // The step from the last column to the first is no bigger than a typical step inside.
        auto columnStep = [&](int a, int b) {
            double sum = 0;
            for (int y = 0; y < h; ++y) sum += step(a, y, b, y);
            return sum / h;
        };
        double inside = 0;
        // Averages the w - 1 steps between neighbouring columns, as the measure for the seam.
        for (int x = 0; x + 1 < w; ++x) inside += columnStep(x, x + 1);
        inside /= w - 1;
        // With a mean inner step of 4 the seam may reach 4 * 2.5 + 3 = 13. The added 3 leaves room
        // in nearly flat pictures, whose mean is close to 0.
        EXPECT_LE(columnStep(w - 1, 0), inside * 2.5 + 3);
        // Only the value true asks for the top and bottom to meet as well; any other value has
        // been tested sideways only.
        if (e["tileable"] == true) {
            auto rowStep = [&](int a, int b) {
                double sum = 0;
                for (int x = 0; x < w; ++x) sum += step(x, a, x, b);
                return sum / w;
            };
            double insideRows = 0;
            for (int y = 0; y + 1 < h; ++y) insideRows += rowStep(y, y + 1);
            insideRows /= h - 1;
            EXPECT_LE(rowStep(h - 1, 0), insideRows * 2.5 + 3);
        }
    }
}

TEST_F(CommittedArt, FlipbookCellsEachHoldADifferentFrame) {
    Json index = ReadJson(kArt / "art.json");
    int sheets = 0;
    for (auto& [path, e] : index["files"].items()) {
        if (e["kind"] != "sheet") continue;
        ++sheets;
        SCOPED_TRACE(path);
        auto tex = Load(path);
        ASSERT_TRUE(tex);
        int cols = e["columns"], rows = e["rows"];
        // The grid must be full, with no spare cells, since the loop below expects a figure in
        // each one.
        ASSERT_EQ(e["frames"].get<int>(), cols * rows);
        // Without a remainder the cell sizes below are exact and no pixels are left over at the
        // edges.
        ASSERT_EQ(tex->width() % cols, 0);
        ASSERT_EQ(tex->height() % rows, 0);
        int cw = tex->width() / cols, ch = tex->height() / rows;
        std::vector<std::vector<uint8_t>> cells;
        for (int i = 0; i < cols * rows; ++i) {
            // Frame i: column i % columns, row i / columns counted from the bottom (texture y up).
            int x0 = (i % cols) * cw, y0 = (i / cols) * ch;
            std::vector<uint8_t> cell;
            int solid = 0;
            for (int y = y0; y < y0 + ch; ++y)
                for (int x = x0; x < x0 + cw; ++x) {
                    engine::Color32 c = tex->GetPixel32(x, y);
                    cell.insert(cell.end(), {c.r, c.g, c.b, c.a});
                    solid += c.a > 128;
                }
            // More than one pixel in 200 must be solid: a 64 x 64 cell has 4096, so 21 are needed.
            EXPECT_GT(solid, cw * ch / 200) << "frame " << i << " is empty";
            // The cell is held against all earlier ones, not just the last. A difference in one
            // byte is enough to pass.
            for (const auto& other : cells) EXPECT_NE(cell, other) << "frame " << i << " repeats an earlier frame";
            cells.push_back(std::move(cell));
        }
    }
    EXPECT_GE(sheets, 2);
}

TEST_F(CommittedArt, DirectionalSheetsHoldATurningFigureStandingOnItsFootLineInEveryCell) {
    Json index = ReadJson(kArt / "art.json");
    int sheets = 0;
    for (auto& [path, e] : index["files"].items()) {
        if (e["kind"] != "directional") continue;
        ++sheets;
        SCOPED_TRACE(path);
        auto tex = Load(path);
        ASSERT_TRUE(tex);
        const Json& set = e["spriteSet"];
        const int cw = set["cell"][0], ch = set["cell"][1];
        // The pivot is a fraction of the cell's height, so 0.125 in a cell 64 high puts the foot
        // line at row 8.
        const int foot = int(std::lround(set["pivot"][1].get<float>() * float(ch)));
        // The row runs on through all states and is not reset: three directions in the first state
        // make the second one begin at row 3.
        int row = 0;
        for (const Json& state : set["states"]) {
            std::vector<std::vector<uint8_t>> firstFrames;
            for (size_t d = 0; d < state["directions"].size(); ++d, ++row) {
                for (int f = 0; f < state["frameCount"].get<int>(); ++f) {
                    // Texture rows count from the bottom, as the sprite rectangles do.
                    const int x0 = f * cw, y0 = row * ch;
                    std::vector<uint8_t> cell;
                    // Starting at the cell's height, one past the last row, means that a cell
                    // without a solid pixel keeps this value and is reported as empty.
                    int lowest = ch;
                    for (int y = y0; y < y0 + ch; ++y)
                        for (int x = x0; x < x0 + cw; ++x) {
                            const engine::Color32 c = tex->GetPixel32(x, y);
                            cell.insert(cell.end(), {c.r, c.g, c.b, c.a});
                            if (c.a > 128) lowest = std::min(lowest, y - y0);
                        }
                    ASSERT_LT(lowest, ch) << state["name"] << " " << state["directions"][d] << " frame " << f << " is empty";
                    // The lowest solid pixel may lie up to 3 rows off the foot line, which leaves
                    // room for a step or a soft edge.
                    EXPECT_NEAR(lowest, foot, 3) << state["name"] << " " << state["directions"][d] << " frame " << f;
                    // Only the first frame of each direction is kept, to tell the directions of
                    // one state apart below.
                    if (f == 0) firstFrames.push_back(std::move(cell));
                }
            }
            for (size_t a = 0; a < firstFrames.size(); ++a)
                for (size_t b = a + 1; b < firstFrames.size(); ++b)
                    EXPECT_NE(firstFrames[a], firstFrames[b]) << state["name"] << ": directions " << a << " and " << b << " look the same";
        }
        // The rows counted over all states must fill the sheet exactly, so no row goes without a
        // description.
        EXPECT_EQ(row * ch, tex->height());
    }
    // The number is exact, so a new directional sheet means changing it here.
    EXPECT_EQ(sheets, 4);
}

TEST_F(CommittedArt, GalleryIndexNamesEveryItemOfEveryGroup) {
    Json g = ReadJson(kArt / "gallery.json");
    ASSERT_TRUE(g.is_object());
    // Names and item counts in the order of the levels: the position in this list must equal the
    // group's level, and the counts add up to 51.
    const std::vector<std::pair<std::string, int>> groups = {{"livello 1", 9}, {"nebbia", 9}, {"bianco e nero", 4}, {"deserto", 9},
                                                             {"deserto carboncino", 8}, {"cartoncino", 5}, {"giungla", 7}};
    ASSERT_EQ(g["groups"].size(), groups.size());
    std::set<std::string> files;
    size_t total = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        EXPECT_EQ(g["groups"][i]["name"], groups[i].first);
        EXPECT_EQ(g["groups"][i]["level"], int(i));
        for (int n = 1; n <= groups[i].second; ++n) {
            // Items are keyed by group name and a number from 1, such as "nebbia (3)".
            std::string id = groups[i].first + " (" + std::to_string(n) + ")";
            SCOPED_TRACE(id);
            ASSERT_TRUE(g["items"].contains(id));
            const Json& item = g["items"][id];
            EXPECT_EQ(item["group"], groups[i].first);
            std::string file = item["file"];
            // The keys contain spaces, but the file names must not.
            EXPECT_EQ(file.find(' '), std::string::npos);
            // The insert reports false when the name is already in the set, which shows two items
            // using one file.
            EXPECT_TRUE(files.insert(file).second) << "shares its file";
            auto tex = Load(file);
            ASSERT_TRUE(tex);
            EXPECT_EQ(tex->width(), artgen::kGalleryWidth);
            EXPECT_EQ(tex->height(), artgen::kGalleryHeight);
            ++total;
        }
    }
    EXPECT_EQ(total, 51u);
    // The loop has found each expected item, so an equal size means there are no others.
    EXPECT_EQ(g["items"].size(), 51u);
    EXPECT_TRUE(Load(g["locked"].get<std::string>()));
}

TEST_F(CommittedArt, GalleryPicturesTellApartFromTheirNeighboursAtThumbnailSize) {
    Json g = ReadJson(kArt / "gallery.json");
    // Each picture shrunk to 16 x 12 inside its frame, as a small thumbnail reads.
    auto thumb = [&](const std::string& file) {
        auto tex = Load(file);
        std::vector<float> t(16 * 12 * 3, 0);
        if (!tex) return t;
        // The frame is cut off first, because a border common to the pictures would make them look
        // more alike.
        int b = artgen::kFrameBorder, w = tex->width() - 2 * b, h = tex->height() - 2 * b;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                engine::Color32 c = tex->GetPixel32(b + x, b + y);
                // Multiplying before dividing spreads the pixels over the 16 columns: at w = 160,
                // x = 9 falls in column 0, x = 10 in column 1 and x = 159 in column 15. The factor
                // 3 makes room for red, green and blue.
                size_t cell = size_t((y * 12 / h) * 16 + x * 16 / w) * 3;
                t[cell] += c.r, t[cell + 1] += c.g, t[cell + 2] += c.b;
            }
        // The pixels that fall into one cell, times 255, so each sum becomes a mean between about
        // 0 and 1.
        float n = float(w * h) / (16 * 12) * 255;
        for (float& v : t) v /= n;
        return t;
    };
    for (const Json& group : g["groups"]) {
        std::vector<std::vector<float>> thumbs;
        std::vector<std::string> ids;
        for (const Json& id : group["items"]) {
            ids.push_back(id);
            thumbs.push_back(thumb(g["items"][id.get<std::string>()]["file"]));
        }
        // Each pair is compared once, and only within its group; pictures of different groups may
        // look alike.
        for (size_t i = 0; i < thumbs.size(); ++i)
            for (size_t j = i + 1; j < thumbs.size(); ++j) {
                float diff = 0;
                for (size_t k = 0; k < thumbs[i].size(); ++k) diff += std::abs(thumbs[i][k] - thumbs[j][k]);
                diff /= float(thumbs[i].size());
                // This is the mean difference per colour channel, so 0.04 is about 10 steps out of
                // 255.
                EXPECT_GT(diff, 0.04f) << ids[i] << " and " << ids[j] << " look alike";
            }
    }
}

}  // namespace
