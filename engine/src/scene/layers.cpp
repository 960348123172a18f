// Tags and layers of the project.
#include "engine/scene/layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/load_context.h"

namespace engine {
namespace {
struct Tables {
    std::vector<std::string> tags{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    // The index is the layer number, so "Water" is layer 4 and its mask bit is 1 << 4 = 16. Slots
    // without an initializer start out empty.
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
// Built on first use, so it is ready even for calls made during static initialization. Later
// changes take no lock and must not overlap reads on other threads.
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

// {"Default", "Water"} gives 1 | 16 = 17. Unknown names are skipped silently, whereas the codec
// below rejects them.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m{0};
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty texts, so without this test an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (T().layers[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? T().layers[size_t(layer)] : std::string(); }

namespace {
struct LayerMaskCodec final : Codec {
    std::string TypeName() const override { return "layer mask"; }
    bool Read(void* p, const Json& j, LoadContext& ctx) const override {
        auto& m = *static_cast<LayerMask*>(p);
        if (j.is_number_integer()) {
            long long v = j.get<long long>();
            // The range takes both signed and unsigned spellings of a full mask: -1 and 4294967295
            // end up as the same 32 bits. The 64-bit read keeps the larger one intact for this
            // test.
            if (v < -1 || v > 0xFFFFFFFFll) {
                ctx.Fail("a layer mask number must fit in 32 bits");
                return false;
            }
            m.value = uint32_t(v);  // -1 is every layer
            return true;
        }
        if (j.is_array()) {
            // Bits are gathered in a local, so a bad entry leaves the target mask unchanged.
            // ["Default", "UI"] gives 1 | 32 = 33, and an empty list gives 0.
            uint32_t v = 0;
            for (auto& n : j) {
                // An entry that is not a text becomes -1 and so shares the unknown layer error.
                int layer = n.is_string() ? LayerMask::NameToLayer(n.get<std::string>()) : -1;
                if (layer < 0) {
                    ctx.Fail("unknown layer " + n.dump());
                    return false;
                }
                v |= 1u << layer;
            }
            m.value = v;
            return true;
        }
        ctx.Fail("expected a layer mask number or a list of layer names");
        return false;
    }
    // Masks are written as a number even if they were read from names, so the list above comes
    // back as 33.
    void Write(const void* p, Json& out) const override { out = static_cast<const LayerMask*>(p)->value; }
    void Copy(void* d, const void* s, const CloneContext&) const override { *static_cast<LayerMask*>(d) = *static_cast<const LayerMask*>(s); }
};
}  // namespace

const Codec& FieldCodec<LayerMask>::Get() {
    static LayerMaskCodec codec;
    return codec;
}

namespace project {

void SetTags(std::vector<std::string> tags) { T().tags = std::move(tags); }

void SetLayers(std::vector<std::pair<int, std::string>> layers) {
    // The whole table is replaced: layers not listed lose their names, numbers outside 0..31 are
    // dropped, and the last entry wins for a repeated number.
    T().layers = {};
    for (auto& [n, name] : layers)
        if (n >= 0 && n < 32) T().layers[size_t(n)] = name;
}

bool IsKnownTag(std::string_view tag) {
    for (auto& t : T().tags)
        if (t == tag) return true;
    return false;
}

const std::vector<std::string>& Tags() { return T().tags; }

// Returns an empty text on success and a message otherwise. A key that is absent from the file
// leaves its current table as it is.
std::string Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return "cannot open " + path;
    std::stringstream ss;
    ss << in.rdbuf();
    // With exceptions turned off, malformed input yields a discarded value, which the next test
    // reports.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return path + ": not a JSON object";
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) return path + ": \"tags\" must be an array of texts";
        // Collected aside first, so a bad entry returns before the current tags are touched.
        std::vector<std::string> tags;
        for (auto& t : j["tags"]) {
            if (!t.is_string()) return path + ": \"tags\" must be an array of texts";
            tags.push_back(t.get<std::string>());
        }
        SetTags(std::move(tags));
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) return path + ": \"layers\" must map numbers to names";
        std::vector<std::pair<int, std::string>> layers;
        for (auto it = j["layers"].begin(); it != j["layers"].end(); ++it) {
            int n = -1;
            try {
                // JSON keys are texts. stoi throws on one that does not start with a number, n
                // then stays -1, and the range check below reports it together with keys such as
                // "40".
                n = std::stoi(it.key());
            } catch (...) {
            }
            if (n < 0 || n > 31 || !it.value().is_string()) return path + ": layer \"" + it.key() + "\" must be 0..31 with a name";
            layers.emplace_back(n, it.value().get<std::string>());
        }
        SetLayers(std::move(layers));
    }
    return {};
}

}  // namespace project
}  // namespace engine
