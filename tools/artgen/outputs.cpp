// The list of outputs, the gallery entries and the index files.
#include "outputs.h"

#include <filesystem>
#include <fstream>

#include "atlas.h"
#include "gallery.h"
#include "noise.h"

namespace artgen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The order of the list carries through: Atlases packs drawings in it and ArtIndex writes its
// entries in it, so moving a call here can rearrange an atlas and the index.
std::vector<Output> AllOutputs() {
    std::vector<Output> out;
    for (const ArtGroup& g : ArtGroups())
        for (int n = 1; n <= g.count; ++n) {
            // The lambda copies the paint function and the number, so the output does not depend
            // on g after the loop. Numbers within a group start at 1.
            Output o{ItemFile(g, n), "gallery", kGalleryWidth, kGalleryHeight, [paint = g.paint, n](uint64_t s) { return paint(n, s); }};
            o.info["id"] = ItemId(g, n);
            o.info["group"] = g.name;
            out.push_back(std::move(o));
        }
    // This picture gets no "id", so GalleryIndex leaves it out of the items and names it under
    // "locked" instead.
    out.push_back({"gallery/locked.png", "gallery", kGalleryWidth, kGalleryHeight, PaintLockedPicture});
    AddLevel0Outputs(out);
    AddInterfaceOutputs(out);
    AddStandInOutputs(out);
    AddFigureOutputs(out);
    AddWorldOutputs(out);
    AddControlGlyphOutputs(out);
    return out;
}

// The seed depends only on the path and the master seed, so a picture comes out the same whether
// it is made alone, with all the others or for an atlas. Renaming an output gives it a different
// seed.
Image Render(const Output& o, uint64_t master) { return o.make(SeedOf(o.path, master)); }

namespace {
// The folder must already exist. A failed open leaves the stream in a failed state, so the one
// check after the write catches that as well.
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// The groups list their ids in gallery order from ArtGroups, while the items come from the outputs
// that carry an "id". Both sides build the id with ItemId, which is what ties a listed id to its
// file.
Json GalleryIndex(const std::vector<Output>& outputs) {
    Json groups = Json::array(), items = Json::object();
    for (const ArtGroup& g : ArtGroups()) {
        Json ids = Json::array();
        for (int n = 1; n <= g.count; ++n) ids.push_back(ItemId(g, n));
        groups.push_back({{"name", g.name}, {"level", g.level}, {"items", ids}});
    }
    for (const Output& o : outputs)
        if (o.info.contains("id")) items[o.info["id"].get<std::string>()] = {{"file", o.path}, {"group", o.info["group"]}};
    return {{"size", {kGalleryWidth, kGalleryHeight}}, {"locked", "gallery/locked.png"}, {"groups", groups}, {"items", items}};
}

// The drawings packed into one atlas, in output order, and their places.
struct AtlasGroup {
    std::string path;
    std::vector<const Output*> drawings;
    AtlasLayout layout;
};

// The groups hold pointers into `outputs`, so that vector must outlive them and must not grow or
// be reordered while they are in use.
std::vector<AtlasGroup> Atlases(const std::vector<Output>& outputs) {
    std::vector<AtlasGroup> groups;
    for (const Output& o : outputs) {
        if (o.atlas.empty()) continue;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const AtlasGroup& a) { return a.path == o.atlas; });
        if (g == groups.end()) g = groups.insert(groups.end(), AtlasGroup{o.atlas, {}, {}});
        g->drawings.push_back(&o);
    }
    // Packing waits until all drawings are collected, since it needs every size at once. The sizes
    // go in the order of the drawings, and SpriteRect relies on places[i] belonging to
    // drawings[i].
    for (AtlasGroup& g : groups) {
        std::vector<std::pair<int, int>> sizes;
        for (const Output* o : g.drawings) sizes.emplace_back(o->width, o->height);
        g.layout = PackAtlas(sizes, kAtlasPadding);
    }
    return groups;
}

// "level0/tree_1.png" becomes "level0/tree_1.json", with forward slashes on every platform, so it
// can serve both as an index key and as a path.
std::string SpriteFileOf(const std::string& path) { return fs::path(path).replace_extension(".json").generic_string(); }

// A drawing's rectangle as sprites count it: texture pixels from the bottom-left.
Json SpriteRect(const AtlasGroup& g, size_t i) {
    const AtlasPlace& p = g.layout.places[i];
    // Places count y from the top, so the bottom edge is measured from the other side: in an atlas
    // 256 high, a drawing at y 10 and 40 high gets 256 - 10 - 40 = 206.
    return {p.x, g.layout.height - p.y - p.height, p.width, p.height};
}

// The info must hold "pivot" and "pixelsPerUnit": it is const here, so a missing key cannot be
// added on access. Both callers check before they call. A null rect means that the sprite is the
// whole texture.
Json SpriteFile(const std::string& texture, const Json& info, const Json* rect) {
    Json sprite = {{"texture", "art/" + texture}};
    if (rect) sprite["rect"] = *rect;
    sprite["pivot"] = info["pivot"];
    sprite["pixelsPerUnit"] = info["pixelsPerUnit"];
    return sprite;
}

Json IndexEntry(const Output& o) {
    Json e = {{"kind", o.kind}, {"size", {o.width, o.height}}};
    // The extra fields go in last, so a field named "kind" or "size" in the info would replace the
    // one set above.
    for (auto it = o.info.begin(); it != o.info.end(); ++it) e[it.key()] = it.value();
    return e;
}

// An atlas stands in the index where its first drawing would, its drawings listed by sprite file.
Json ArtIndex(const std::vector<Output>& outputs, const std::vector<AtlasGroup>& atlases) {
    Json files = Json::object();
    for (const Output& o : outputs) {
        if (o.kind == "gallery") continue;
        if (o.atlas.empty()) {
            files[o.path] = IndexEntry(o);
            continue;
        }
        // The result is used without a check because Atlases makes a group for each atlas name it
        // meets in the same outputs.
        const AtlasGroup& g = *std::find_if(atlases.begin(), atlases.end(), [&](const AtlasGroup& a) { return a.path == o.atlas; });
        // Drawings are compared by address, so `outputs` must be the very vector the atlases were
        // built from; with a copy no atlas would be listed.
        if (g.drawings.front() != &o) continue;
        Json drawings = Json::object();
        for (size_t i = 0; i < g.drawings.size(); ++i) {
            Json e = IndexEntry(*g.drawings[i]);
            e["rect"] = SpriteRect(g, i);
            drawings[SpriteFileOf(g.drawings[i]->path)] = e;
        }
        files[g.path] = {{"kind", "atlas"}, {"size", {g.layout.width, g.layout.height}}, {"padding", kAtlasPadding}, {"drawings", drawings}};
    }
    return {{"seed", kDefaultSeed}, {"files", files}};
}

bool Chosen(const std::vector<std::string>& only, const std::string& path) {
    return only.empty() || std::find(only.begin(), only.end(), path) != only.end();
}

// All drawings are rendered and checked before anything is written, so a bad drawing leaves the
// files of an earlier run as they were. A layout of width 0 stands for drawings that could not be
// packed.
bool WriteAtlas(const fs::path& dir, const AtlasGroup& g, uint64_t master, std::string& error, std::ostream* log) {
    if (g.layout.width == 0) {
        error = "the drawings of " + g.path + " do not fit in one picture";
        return false;
    }
    std::vector<Image> pictures;
    for (const Output* o : g.drawings) {
        if (!o->info.contains("pivot") || !o->info.contains("pixelsPerUnit")) {
            error = o->path + " is in " + g.path + " but has no pivot and pixels per unit for its sprite file";
            return false;
        }
        pictures.push_back(Render(*o, master));
        // The place in the atlas was reserved from the declared size, so a picture of another size
        // would not match its rectangle.
        if (pictures.back().width() != o->width || pictures.back().height() != o->height) {
            error = o->path + " came out " + std::to_string(pictures.back().width()) + "x" + std::to_string(pictures.back().height());
            return false;
        }
    }
    fs::path file = dir / g.path;
    std::error_code ec;
    // Passing ec keeps a failure to make the folder from throwing; the result is not looked at
    // here.
    fs::create_directories(file.parent_path(), ec);
    if (!WritePng(file.string(), BuildAtlas(g.layout, pictures, kAtlasPadding), error)) return false;
    for (size_t i = 0; i < g.drawings.size(); ++i) {
        const Json rect = SpriteRect(g, i);
        if (!WriteText(dir / SpriteFileOf(g.drawings[i]->path), SpriteFile(g.path, g.drawings[i]->info, &rect).dump(2) + "\n", error))
            return false;
    }
    if (log) *log << g.path << "\n";
    return true;
}
}  // namespace

// Works in three stages: names are checked, atlases and then single files are written, and the two
// index files come last. The first failure stops the run with `error` set, and files written
// before it stay on disk.
bool Generate(const std::string& dir, const std::vector<std::string>& only, uint64_t master, std::string& error, std::ostream* log) {
    std::vector<Output> outputs = AllOutputs();
    const std::vector<AtlasGroup> atlases = Atlases(outputs);
    // Checking every name first means that a mistyped one ends the run before any picture is
    // rendered or written.
    for (const std::string& name : only) {
        bool known = false;
        for (const Output& o : outputs) known = known || o.path == name;
        for (const AtlasGroup& g : atlases) known = known || g.path == name;
        if (!known) {
            error = "no output named " + name;
            return false;
        }
    }
    std::error_code ec;
    for (const AtlasGroup& g : atlases) {
        bool chosen = Chosen(only, g.path);
        for (const Output* o : g.drawings) chosen = chosen || Chosen(only, o->path);
        if (chosen && !WriteAtlas(dir, g, master, error, log)) return false;
    }
    for (const Output& o : outputs) {
        // Drawings that belong to an atlas were dealt with in the loop above and get no picture
        // file of their own.
        if (!o.atlas.empty() || !Chosen(only, o.path)) continue;
        Image img = Render(o, master);
        // The index records the declared size, not the rendered one, so the two have to agree.
        if (img.width() != o.width || img.height() != o.height) {
            error = o.path + " came out " + std::to_string(img.width()) + "x" + std::to_string(img.height());
            return false;
        }
        fs::path file = fs::path(dir) / o.path;
        fs::create_directories(file.parent_path(), ec);
        if (!WritePng(file.string(), img, error)) return false;
        if (o.info.contains("pivot") && o.info.contains("pixelsPerUnit")) {
            if (!WriteText(fs::path(dir) / SpriteFileOf(o.path), SpriteFile(o.path, o.info, nullptr).dump(2) + "\n", error)) return false;
        }
        if (o.info.contains("spriteSet")) {
            Json set = Json{{"texture", "art/" + o.path}};
            // The set's own fields follow the texture, and one named "texture" would replace it.
            for (auto it = o.info["spriteSet"].begin(); it != o.info["spriteSet"].end(); ++it) set[it.key()] = it.value();
            fs::path side = file;
            // Only the file name changes: "walker.png" gives "walker_sheet.json" in the same
            // folder. The suffix keeps it apart from the sprite file, which would be
            // "walker.json".
            side.replace_filename(file.stem().string() + "_sheet.json");
            if (!WriteText(side, set.dump(2) + "\n", error)) return false;
        }
        if (log) *log << o.path << "\n";
    }
    fs::create_directories(dir, ec);
    // Both index files are built from the full list even when `only` names a few outputs, so a
    // partial run does not drop the other entries.
    if (!WriteText(fs::path(dir) / "gallery.json", GalleryIndex(outputs).dump(2) + "\n", error)) return false;
    return WriteText(fs::path(dir) / "art.json", ArtIndex(outputs, atlases).dump(2) + "\n", error);
}

}  // namespace artgen
