// The list of outputs, the gallery entries and the index files.
#include "outputs.h"

#include <filesystem>
#include <fstream>

#include "gallery.h"
#include "noise.h"

namespace artgen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::vector<Output> AllOutputs() {
    std::vector<Output> out;
    for (const ArtGroup& g : ArtGroups())
        for (int n = 1; n <= g.count; ++n) {
            Output o{ItemFile(g, n), "gallery", kGalleryWidth, kGalleryHeight, [paint = g.paint, n](uint64_t s) { return paint(n, s); }};
            o.info["id"] = ItemId(g, n);
            o.info["group"] = g.name;
            out.push_back(std::move(o));
        }
    out.push_back({"gallery/locked.png", "gallery", kGalleryWidth, kGalleryHeight, PaintLockedPicture});
    AddLevel0Outputs(out);
    AddInterfaceOutputs(out);
    AddStandInOutputs(out);
    AddFigureOutputs(out);
    AddWorldOutputs(out);
    AddControlGlyphOutputs(out);
    return out;
}

Image Render(const Output& o, uint64_t master) { return o.make(SeedOf(o.path, master)); }

namespace {
bool WriteText(const fs::path& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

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

Json ArtIndex(const std::vector<Output>& outputs) {
    Json files = Json::object();
    for (const Output& o : outputs) {
        if (o.kind == "gallery") continue;
        Json e = {{"kind", o.kind}, {"size", {o.width, o.height}}};
        for (auto it = o.info.begin(); it != o.info.end(); ++it) e[it.key()] = it.value();
        files[o.path] = e;
    }
    return {{"seed", kDefaultSeed}, {"files", files}};
}
}  // namespace

bool Generate(const std::string& dir, const std::vector<std::string>& only, uint64_t master, std::string& error, std::ostream* log) {
    std::vector<Output> outputs = AllOutputs();
    for (const std::string& name : only) {
        bool known = false;
        for (const Output& o : outputs) known = known || o.path == name;
        if (!known) {
            error = "no output named " + name;
            return false;
        }
    }
    std::error_code ec;
    for (const Output& o : outputs) {
        if (!only.empty() && std::find(only.begin(), only.end(), o.path) == only.end()) continue;
        Image img = Render(o, master);
        if (img.width() != o.width || img.height() != o.height) {
            error = o.path + " came out " + std::to_string(img.width()) + "x" + std::to_string(img.height());
            return false;
        }
        fs::path file = fs::path(dir) / o.path;
        fs::create_directories(file.parent_path(), ec);
        if (!WritePng(file.string(), img, error)) return false;
        if (o.info.contains("pivot") && o.info.contains("pixelsPerUnit")) {
            Json sprite = {{"texture", "art/" + o.path}, {"pivot", o.info["pivot"]}, {"pixelsPerUnit", o.info["pixelsPerUnit"]}};
            fs::path side = file;
            if (!WriteText(side.replace_extension(".json"), sprite.dump(2) + "\n", error)) return false;
        }
        if (o.info.contains("spriteSet")) {
            Json set = Json{{"texture", "art/" + o.path}};
            for (auto it = o.info["spriteSet"].begin(); it != o.info["spriteSet"].end(); ++it) set[it.key()] = it.value();
            fs::path side = file;
            side.replace_filename(file.stem().string() + "_sheet.json");
            if (!WriteText(side, set.dump(2) + "\n", error)) return false;
        }
        if (log) *log << o.path << "\n";
    }
    fs::create_directories(dir, ec);
    if (!WriteText(fs::path(dir) / "gallery.json", GalleryIndex(outputs).dump(2) + "\n", error)) return false;
    return WriteText(fs::path(dir) / "art.json", ArtIndex(outputs).dump(2) + "\n", error);
}

}  // namespace artgen
