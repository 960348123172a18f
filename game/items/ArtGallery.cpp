// Reading the gallery list once per assets folder.
#include "game/items/ArtGallery.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/scene/scene_file.h"

namespace game {

namespace {

// Maps art identifiers to the index of their group, from a JSON list parsed on first use and kept
// in one static record. Both public calls go through Load, so either may come first.
struct Groups {
    std::string assetsDir;
    bool read = false;
    std::string problem;
    std::map<std::string, int> groupOf;
};

const Groups& Load() {
    static Groups g;
    const std::string& dir = engine::Engine::Current().config().assetsDir;
    if (g.read && g.assetsDir == dir) return g;
    g = Groups{};
    g.assetsDir = dir;
    // Set before parsing, so a failed read is remembered too and not tried again until the assets
    // folder changes.
    g.read = true;
    try {
        const nlohmann::json doc = nlohmann::json::parse(engine::scene_file::ReadAsset(ArtGallery::kFile));
        const auto& groups = doc.at("groups");
        // An identifier listed twice keeps its first group, as emplace does not overwrite.
        for (size_t i = 0; i < groups.size(); ++i)
            for (const auto& item : groups[i].at("items")) g.groupOf.emplace(item.get<std::string>(), int(i));
    } catch (const std::exception& e) {
        g.problem = std::string(ArtGallery::kFile) + " cannot be read: " + e.what();
        // Drops the groups read before the failure, so the list is either whole or empty.
        g.groupOf.clear();
    }
    return g;
}

}  // namespace

int ArtGallery::GroupOf(const std::string& identifier) {
    const Groups& g = Load();
    auto it = g.groupOf.find(identifier);
    return it == g.groupOf.end() ? -1 : it->second;
}

bool ArtGallery::Available(std::string* reason) {
    const Groups& g = Load();
    if (reason) *reason = g.problem;
    return g.problem.empty();
}

}  // namespace game
