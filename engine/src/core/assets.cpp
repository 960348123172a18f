// The asset cache and the asset-path field codec.
#include "engine/core/assets.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene/load_context.h"

namespace engine {
namespace assets {
namespace {
// By type, then by path: a look-up compares the caller's path in place, without copying it into a key
// (drawing looks sprites up every frame).
using ByPath = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;
std::map<std::type_index, ByPath>& Cache() {
    static std::map<std::type_index, ByPath> cache;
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
    auto byType = Cache().find(type);
    if (byType == Cache().end()) return nullptr;
    auto it = byType->second.find(path);
    return it == byType->second.end() ? nullptr : it->second;
}

void Store(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset) { Cache()[type][path] = std::move(asset); }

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
