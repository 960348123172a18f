// The seven art groups, their item names and file names.
#include "gallery.h"

namespace artgen {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Renaming a group changes both its item identifiers and its file names.
const std::vector<ArtGroup>& ArtGroups() {
    static const std::vector<ArtGroup> groups = {
        {"livello 1", 0, 9, PaintDreamPicture},       {"nebbia", 1, 9, PaintFogPicture},
        {"bianco e nero", 2, 4, PaintInkPicture},     {"deserto", 3, 9, PaintDesertPicture},
        {"deserto carboncino", 4, 8, PaintCharcoalPicture}, {"cartoncino", 5, 5, PaintCardboardPicture},
        {"giungla", 6, 7, PaintJunglePicture},
    };
    return groups;
}

std::string ItemId(const ArtGroup& g, int n) { return g.name + " (" + std::to_string(n) + ")"; }

std::string ItemFile(const ArtGroup& g, int n) {
    std::string stem;
    // Only spaces are replaced: picture 2 of "bianco e nero" becomes gallery/bianco_e_nero_2.png.
    for (char c : g.name) stem += c == ' ' ? '_' : c;
    return "gallery/" + stem + "_" + std::to_string(n) + ".png";
}

}  // namespace artgen
