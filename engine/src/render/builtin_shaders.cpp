// The engine's own shaders (compiled into the library from engine/shaders).
#include <map>
#include <string>

#include "engine/core/log.h"
#include "src/render/gpu.h"

namespace engine {
namespace builtin_shaders {
struct Entry {
    const char* name;
    const char* text;
};
extern const Entry kEntries[];
extern const size_t kCount;
}  // namespace builtin_shaders

std::shared_ptr<Shader> gpu::BuiltinShader(std::string_view name) {
    // The transparent std::less<> lets find take the string_view without building a std::string;
    // every caller asking for one name shares the same Shader.
    static std::map<std::string, std::shared_ptr<Shader>, std::less<>> parsed;
    if (auto it = parsed.find(name); it != parsed.end()) return it->second;
    for (size_t i = 0; i < builtin_shaders::kCount; ++i) {
        const auto& e = builtin_shaders::kEntries[i];
        if (name != e.name) continue;
        std::string error;
        auto s = Shader::FromSource(e.name, e.text, &error);
        if (!s) LogError(Str("Built-in shader \"", e.name, "\" cannot be read: ", error));
        // A failed parse is stored as null too, so its error is logged once and later requests
        // return null from the map. Unknown names are not stored.
        parsed[std::string(name)] = s;
        return s;
    }
    return nullptr;
}

// Lists names in table order without parsing, so a listed shader may still come back null from
// BuiltinShader.
std::vector<std::string> Shader::BuiltinNames() {
    std::vector<std::string> out;
    for (size_t i = 0; i < builtin_shaders::kCount; ++i) out.push_back(builtin_shaders::kEntries[i].name);
    return out;
}

}  // namespace engine
