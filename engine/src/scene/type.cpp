// The registry of component types.
#include "engine/scene/type.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/scene/component.h"

namespace engine {

// Keeps one TypeInfo per C++ type, with a second index by published name. GetOrCreate makes the
// entry, Publish makes it visible to Find and All, and CaptureDefaults stores the field values of
// a fresh instance as JSON. Both indexes live in one registry object.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

namespace types {
namespace {
struct Registry {
    std::map<std::type_index, std::unique_ptr<TypeInfo>> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};
// Built on first use, so code running during static initialisation can already register types.
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

// fallbackName counts only when the entry is made. The unique_ptr keeps the TypeInfo's address
// fixed, which the raw pointers in byName rely on.
TypeInfo& GetOrCreate(std::type_index t, const char* fallbackName) {
    auto& slot = R().byType[t];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        slot->cppType = t;
        slot->name = detail::ReadableTypeName(fallbackName);
    }
    return *slot;
}

const TypeInfo* Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> All() {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : R().byName) out.push_back(t);
    return out;
}

void Publish(TypeInfo& info, std::string name) {
    info.name = std::move(name);
    info.registered = true;
    R().byName[info.name] = &info;
}

// Covers only the fields listed so far, so it must run after they are added.
void CaptureDefaults(TypeInfo& info) {
    if (!info.create) return;
    auto fresh = info.create();
    auto j = std::make_shared<Json>(Json::object());
    for (auto& f : info.fields) f.codec->Write(f.Address(fresh.get()), (*j)[f.name]);
    info.defaults = std::move(j);
}

}  // namespace types
}  // namespace engine
