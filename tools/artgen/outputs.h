// Everything the generator makes: one entry per file, and the writing of files and index files.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "image.h"

namespace artgen {

// The seed every committed picture was made from.
constexpr uint64_t kDefaultSeed = 20240611;

struct Output {
    std::string path;  // relative to the art folder, e.g. "level0/tree_1.png"
    std::string kind;  // gallery, billboard, texture, sheet, particle, interface, screen
    int width = 0, height = 0;
    std::function<Image(uint64_t seed)> make;
    // Extra fields for the index (a sheet's grid, a tileable flag...). With "pivot" and
    // "pixelsPerUnit" a sprite file is written beside the picture; with "spriteSet" a sprite-set file
    // ("<name>_sheet.json", its texture filled in).
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    // The atlas picture this drawing is packed into ("level0/atlas.png"), empty for a file of its own.
    // An atlas drawing's sprite file names the atlas and the drawing's rectangle in it.
    std::string atlas;
};

std::vector<Output> AllOutputs();
void AddLevel0Outputs(std::vector<Output>& out);
void AddStandInOutputs(std::vector<Output>& out);
void AddInterfaceOutputs(std::vector<Output>& out);
// Directional sprite sheets of low-poly figures, each with a sprite-set file ("<name>_sheet.json").
void AddFigureOutputs(std::vector<Output>& out);
// Standing drawings in each level's style and flipbooks for the texture animations.
void AddWorldOutputs(std::vector<Output>& out);
// The controller glyphs of the tutorial prompts (ui/glyphs/).
void AddControlGlyphOutputs(std::vector<Output>& out);

// The picture of one output; its seed comes from the master seed and the output's path.
Image Render(const Output& o, uint64_t master = kDefaultSeed);

// Writes the chosen outputs (all when `only` is empty) under dir, with their sprite files, and the
// index files gallery.json and art.json. Choosing an atlas, or any drawing in it, writes the whole
// atlas and the sprite files of all its drawings. Progress lines go to log when given.
bool Generate(const std::string& dir, const std::vector<std::string>& only, uint64_t master, std::string& error,
              std::ostream* log = nullptr);

}  // namespace artgen
