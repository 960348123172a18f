// The asset cache and the asset-path field codec.
#include "engine/core/assets.h"

#include <fstream>
#include <map>
#include <string_view>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene/load_context.h"

namespace engine {
namespace assets {
namespace {
// Looked up by type and a view of the path, so that a lookup (every frame, for some) copies nothing.
struct KeyView {
    std::type_index type;
    std::string_view path;
};
struct Key {
    std::type_index type;
    std::string path;
};
struct KeyLess {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.type, k.path}; }
    static KeyView View(const KeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        const KeyView x = View(a), y = View(b);
        if (x.type != y.type) return x.type < y.type;
        return x.path < y.path;
    }
};
std::map<Key, std::shared_ptr<Asset>, KeyLess>& Cache() {
    static std::map<Key, std::shared_ptr<Asset>, KeyLess> cache;
    return cache;
}
}  // namespace

std::string FullPath(const std::string& relativePath) { return Engine::Current().config().assetsDir + "/" + relativePath; }

bool ReadText(const std::string& relativePath, std::string& out) {
    std::ifstream in(FullPath(relativePath), std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

std::shared_ptr<Asset> Cached(std::type_index type, const std::string& path) {
    auto it = Cache().find(KeyView{type, path});
    return it == Cache().end() ? nullptr : it->second;
}

void Store(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset) {
    Cache().insert_or_assign(Key{type, path}, std::move(asset));
}

void ClearCache() { Cache().clear(); }
}  // namespace assets

bool AssetCodecBase::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (j.is_null()) {
        Set(p, nullptr);
        return true;
    }
    if (!j.is_string()) {
        ctx.Fail("expected the path of an asset file");
        return false;
    }
    auto a = LoadPath(j.get<std::string>());
    if (!a) {
        ctx.Fail("asset \"" + j.get<std::string>() + "\" cannot be loaded");
        return false;
    }
    Set(p, std::move(a));
    return true;
}

void AssetCodecBase::Write(const void* p, Json& out) const {
    const Asset* a = Get(p);
    if (a) out = a->path();
    else out = nullptr;
}

}  // namespace engine
