// Assets loaded from files under the assets directory, cached by type and path.
//
// A loadable type derives from Asset and has a static Load:
//   struct Mixer : engine::Asset { static std::shared_ptr<Mixer> Load(const std::string& relativePath); };
// Fields of type std::shared_ptr<T> read a path text from scene files and load through the cache.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/field.h"

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    void SetPath(std::string p) { path_ = std::move(p); }

private:
    std::string path_;
};

namespace assets {
// The absolute path of a file under the assets directory.
std::string FullPath(const std::string& relativePath);
// Reads a whole file under the assets directory; false when it cannot be read.
bool ReadText(const std::string& relativePath, std::string& out);
std::shared_ptr<Asset> Cached(std::type_index type, const std::string& path);
void Store(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset);
void ClearCache();
}  // namespace assets

// Loads (once) the asset of type T at a path relative to the assets directory; null and an error line
// when it cannot be loaded.
template <class T>
std::shared_ptr<T> LoadAsset(const std::string& relativePath) {
    if (auto hit = assets::Cached(typeid(T), relativePath)) return std::static_pointer_cast<T>(hit);
    std::shared_ptr<T> loaded = T::Load(relativePath);
    if (loaded) {
        loaded->SetPath(relativePath);
        assets::Store(typeid(T), relativePath, loaded);
    }
    return loaded;
}

class AssetCodecBase : public Codec {
public:
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
protected:
    virtual std::shared_ptr<Asset> LoadPath(const std::string& path) const = 0;
    virtual const Asset* Get(const void* p) const = 0;
    virtual void Set(void* p, std::shared_ptr<Asset> a) const = 0;
};

template <class T>
struct FieldCodec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    struct Impl final : AssetCodecBase {
        std::string TypeName() const override { return "asset path"; }
        std::shared_ptr<Asset> LoadPath(const std::string& path) const override { return LoadAsset<T>(path); }
        const Asset* Get(const void* p) const override { return static_cast<const std::shared_ptr<T>*>(p)->get(); }
        void Set(void* p, std::shared_ptr<Asset> a) const override { *static_cast<std::shared_ptr<T>*>(p) = std::static_pointer_cast<T>(a); }
        void Copy(void* d, const void* s, const CloneContext&) const override {
            *static_cast<std::shared_ptr<T>*>(d) = *static_cast<const std::shared_ptr<T>*>(s);
        }
    };
    static const Codec& Get() {
        static Impl impl;
        return impl;
    }
};

}  // namespace engine
