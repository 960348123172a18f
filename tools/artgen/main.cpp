// artgen: draws the game's pictures from a seed into the art folder.
//   artgen --out DIR [--seed N] [--only PATH,PATH...]
//   artgen --list
//   artgen --sheet FILE.png [--kind KIND | --only ...] [--pixel N] [--scale N] [--columns N]
//     a contact sheet, in the pixel look when N > 1, enlarged by --scale
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "outputs.h"
#include "preview.h"

namespace {
// Returns the exit status so that main can write return Usage(). Status 2 means a wrong command
// line, 1 a failure to draw or write.
int Usage() {
    std::cerr << "usage: artgen --out DIR [--seed N] [--only PATH,PATH...]   draw the pictures into DIR\n"
                 "       artgen --list                                      name every picture\n"
                 "       artgen --sheet FILE.png [--kind KIND] [--pixel N]   a contact sheet of one kind\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    std::string out;
    uint64_t seed = artgen::kDefaultSeed;
    std::vector<std::string> only;
    std::string sheet, kind = "gallery";
    // Zero columns means the option was not given; the option itself is held to at least 1.
    int pixel = 1, scale = 1, columns = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value matches no branch below and falls through to the usage
        // text.
        bool hasValue = i + 1 < argc;
        // Acts as soon as it is met, so later arguments are not read.
        if (a == "--list") {
            for (const artgen::Output& o : artgen::AllOutputs()) std::cout << o.path << "  " << o.kind << "  " << o.width << "x" << o.height << "\n";
            return 0;
        } else if (a == "--out" && hasValue) {
            out = argv[++i];
        } else if (a == "--seed" && hasValue) {
            char* end = nullptr;
            seed = std::strtoull(argv[++i], &end, 10);
            // The number must reach the end of the argument: 12x stops at the x and is refused.
            if (!end || *end) return Usage();
        } else if (a == "--sheet" && hasValue) {
            sheet = argv[++i];
        } else if (a == "--kind" && hasValue) {
            kind = argv[++i];
        } else if (a == "--scale" && hasValue) {
            // Text that is not a number reads as 0 and is raised to 1, which leaves the size
            // unchanged.
            scale = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--columns" && hasValue) {
            columns = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--pixel" && hasValue) {
            pixel = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--only" && hasValue) {
            // Names add up over repeated options, and empty ones are dropped, so a,,b gives a and
            // b.
            std::stringstream list(argv[++i]);
            for (std::string name; std::getline(list, name, ',');)
                if (!name.empty()) only.push_back(name);
        } else {
            return Usage();
        }
    }
    std::string error;
    // A contact sheet takes precedence: when --out is given as well, it is ignored.
    if (!sheet.empty()) {
        std::vector<artgen::Image> pictures;
        for (const artgen::Output& o : artgen::AllOutputs()) {
            // Names given with --only replace the choice by kind. They must match the whole path,
            // such as level0/sun.png.
            bool chosen = only.empty() ? o.kind == kind : std::find(only.begin(), only.end(), o.path) != only.end();
            if (!chosen) continue;
            artgen::Image img = artgen::Render(o, seed);
            // The pixel look comes before enlarging, so that its blocks are sized by the original
            // picture.
            if (pixel > 1) img = artgen::PixelLook(img, pixel);
            if (scale > 1) img = artgen::Enlarge(img, scale);
            pictures.push_back(img);
        }
        // A kind or name that matches nothing ends here, before a file is written.
        if (pictures.empty()) return Usage();
        if (columns == 0) columns = kind == "gallery" && only.empty() ? 9 : 6;
        if (!artgen::WritePng(sheet, artgen::ContactSheet(pictures, columns), error)) {
            std::cerr << "artgen: " << error << "\n";
            return 1;
        }
        return 0;
    }
    if (out.empty()) return Usage();
    if (!artgen::Generate(out, only, seed, error, &std::cout)) {
        std::cerr << "artgen: " << error << "\n";
        return 1;
    }
    return 0;
}
