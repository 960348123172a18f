// The project's tag list and layer table (assets/project.json), with layer-mask helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/field.h"

namespace engine {

struct LayerMask {
    uint32_t value = ~0u;
    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Nothing() { return {0}; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    // Mask of the named layers; unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Layer number of a name, or -1.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
};

// Layer-mask fields in scene files: the mask's number, or a list of layer names (["Ground", "Player"]).
template <>
struct FieldCodec<LayerMask> {
    static const Codec& Get();
};

namespace project {
// Replaces the tables; layers are (number, name) pairs.
void SetTags(std::vector<std::string> tags);
void SetLayers(std::vector<std::pair<int, std::string>> layers);
bool IsKnownTag(std::string_view tag);
const std::vector<std::string>& Tags();
// Reads assets/project.json: {"tags": [...], "layers": {"11": "Player", ...}}. Returns an error text or "".
std::string Load(const std::string& path);
}  // namespace project

}  // namespace engine
