// The gallery's art groups as the generated art lists them (art/gallery.json): which group an art item
// identifier belongs to.
#pragma once

#include <string>

namespace game {

struct ArtGallery {
    static constexpr const char* kFile = "art/gallery.json";
    // The group index of an identifier, or -1 when no group lists it.
    static int GroupOf(const std::string& identifier);
    // False (with the reason) when the list cannot be read; GroupOf then finds nothing.
    static bool Available(std::string* reason = nullptr);
};

}  // namespace game
