// Materials: values by name over the shader's declared defaults, copies, blends and material files.
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
// Versions are unique across all materials, so (material, version) never repeats even when an address is reused.
uint64_t g_version = 1;
// Increments before returning, so the first version handed out is 2.
uint64_t NextVersion() { return ++g_version; }
}  // namespace

// The body reads shader_ because the parameter has already been moved from. The name copied here
// is what Load later compares against to see whether the file gave a name of its own.
Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)), version_(NextVersion()) {
    if (shader_) name_ = shader_->name();
}

// The copy shares the shader and textures through their pointers but gets its own value list and
// its own version.
Material::Material(const Material& other)
    : Asset(), name_(other.name_), shader_(other.shader_), values_(other.values_), queue_(other.queue_), version_(NextVersion()) {}

// The values stay as they are, so a name the new shader also declares keeps the value set under
// the old one.
void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    version_ = NextVersion();
}

// A negative queue_ means not set here: the shader's queue applies, or 2000 without a shader.
int Material::renderQueue() const {
    if (queue_ >= 0) return queue_;
    return shader_ ? shader_->renderQueue() : 2000;
}

// Returns the first slot with this name, be it texture or value. A name can have both, so the
// getters use FindKind instead. The pointer goes stale when a slot is added to values_.
const Material::Value* Material::FindValue(std::string_view name) const {
    for (auto& v : values_)
        if (v.name == name) return &v;
    return nullptr;
}

// Finds or adds the slot that a setter writes to. The version changes on each call, even if the
// same value is then stored. Use the reference at once: the next added slot may move the list.
Material::Value& Material::Slot(std::string_view name, PropertyKind kind) {
    version_ = NextVersion();
    // A name holds one texture slot and one value slot (colour, float or vector).
    const bool texture = kind == PropertyKind::Texture;
    for (auto& v : values_)
        if (v.name == name && (v.kind == PropertyKind::Texture) == texture) {
            // Colours, floats and vectors share one slot, so SetFloat after SetColor on the same
            // name turns that slot into a float.
            v.kind = kind;
            return v;
        }
    Value nv;
    nv.name = std::string(name);
    nv.kind = kind;
    if (!texture && shader_)
        if (const ShaderProperty* p = shader_->FindProperty(name)) nv.v = p->value;
    values_.push_back(std::move(nv));
    return values_.back();
}

bool Material::HasProperty(std::string_view name) const {
    return FindValue(name) || (shader_ && shader_->FindProperty(name));
}

void Material::SetColor(std::string_view name, const Color& c) { Slot(name, PropertyKind::Color).v = c.vec(); }
// A float lives in x, where GetFloat reads it: after SetFloat(name, 2), GetVector gives (2, 0, 0,
// 0).
void Material::SetFloat(std::string_view name, float v) { Slot(name, PropertyKind::Float).v = Vec4(v, 0, 0, 0); }
void Material::SetVector(std::string_view name, const Vec4& v) { Slot(name, PropertyKind::Vector).v = v; }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Slot(name, PropertyKind::Texture).texture = std::move(t); }
// st keeps the scale in x, y and the offset in z, w, so the offset can change without touching the
// scale or the texture. If the name has no texture slot yet, this adds one.
void Material::SetTextureOffset(std::string_view name, const Vec2& o) {
    Value& v = Slot(name, PropertyKind::Texture);
    v.st.z = o.x, v.st.w = o.y;
}
void Material::SetTextureScale(std::string_view name, const Vec2& s) {
    Value& v = Slot(name, PropertyKind::Texture);
    v.st.x = s.x, v.st.y = s.y;
}

namespace {
const Material::Value* FindKind(const std::vector<Material::Value>& values, std::string_view name, bool texture) {
    for (auto& v : values)
        if (v.name == name && (v.kind == PropertyKind::Texture) == texture) return &v;
    return nullptr;
}
}  // namespace

Color Material::GetColor(std::string_view name) const { return Color::From(GetVector(name)); }

float Material::GetFloat(std::string_view name) const { return GetVector(name).x; }

// Looks in three places in order: the value set on this material, the shader's declared default
// unless that property is a texture, then zero. GetColor and GetFloat go through here and so
// follow the same order.
Vec4 Material::GetVector(std::string_view name) const {
    if (auto* v = FindKind(values_, name, false)) return v->v;
    if (shader_)
        if (const ShaderProperty* p = shader_->FindProperty(name); p && p->kind != PropertyKind::Texture) return p->value;
    return Vec4(0);
}

// The shader is not consulted, so null can mean that no slot exists or that a slot holds no
// texture.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto* v = FindKind(values_, name, true);
    return v ? v->texture : nullptr;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    auto* v = FindKind(values_, name, true);
    return v ? Vec2(v->st.z, v->st.w) : Vec2(0);
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    auto* v = FindKind(values_, name, true);
    return v ? Vec2(v->st.x, v->st.y) : Vec2(1);
}

void Material::Lerp(const Material& a, const Material& b, float t) {
    t = math::Clamp01(t);
    auto blendFrom = [&](const Material& src) {
        for (auto& v : src.values_)
            if (v.kind != PropertyKind::Texture) {
                Vec4 va = a.GetVector(v.name), vb = b.GetVector(v.name);
                Slot(v.name, v.kind).v = va + (vb - va) * t;
            }
    };
    blendFrom(a);
    // The second pass is needed for names that b sets and a does not.
    blendFrom(b);
}

// Replaces the whole value list, textures included; name, shader and queue are kept.
void Material::CopyPropertiesFrom(const Material& other) {
    values_ = other.values_;
    version_ = NextVersion();
}

// Builds the material in steps and stops at the first problem, returning null, so a half-filled
// material never reaches the caller. The shader comes first because the material is constructed on
// it. The reason is written only on failure and only if error is not null.
std::shared_ptr<Material> Material::FromJson(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Material> {
        if (error) *error = why;
        return nullptr;
    };
    // With exceptions turned off, bad JSON gives a discarded value, which the next line tests.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("shader") || !j["shader"].is_string()) return fail("\"shader\" must name a shader");
    auto shader = Shader::Find(j["shader"].get<std::string>());
    if (!shader) return fail(Str("shader \"", j["shader"].get<std::string>(), "\" is missing"));
    auto m = std::make_shared<Material>(shader);
    static const char* known[] = {"shader", "renderQueue", "colors", "floats", "vectors", "textures", "textureScale", "textureOffset", "name"};
    // Unknown keys are refused, so a misspelled section name is reported instead of being ignored.
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) return fail(Str("unknown key \"", key, "\""));
        (void)value;
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) return fail("\"name\" must be a text");
        m->SetName(j["name"].get<std::string>());
    }
    if (j.contains("renderQueue")) {
        if (!j["renderQueue"].is_number_integer()) return fail("\"renderQueue\" must be a whole number");
        m->SetRenderQueue(j["renderQueue"].get<int>());
    }
    // Reads lo to hi numbers into out. Components not given keep (0, 0, 0, 1), so the colour [1,
    // 0.5, 0] becomes (1, 0.5, 0, 1) and is opaque. A bare number passes only where lo is at most
    // 1.
    auto numbers = [&](const Json& v, size_t lo, size_t hi, Vec4& out) -> bool {
        if (v.is_number()) {
            if (lo > 1) return false;
            out = Vec4(v.get<float>(), 0, 0, 0);
            return true;
        }
        if (!v.is_array() || v.size() < lo || v.size() > hi) return false;
        out = Vec4(0, 0, 0, 1);
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return false;
            out[int(i)] = v[i].get<float>();
        }
        return true;
    };
    // Runs each on the entries of one optional section. An empty string means success, also when
    // the key is absent; otherwise the section and entry names are put before the reason.
    auto section = [&](const char* key, auto&& each) -> std::string {
        if (!j.contains(key)) return {};
        if (!j[key].is_object()) return Str("\"", key, "\" must map names to values");
        for (auto& [name, v] : j[key].items()) {
            std::string why = each(name, v);
            if (!why.empty()) return Str("\"", key, "\".\"", name, "\": ", why);
        }
        return {};
    };
    std::string why;
    if (!(why = section("colors", [&](const std::string& n, const Json& v) -> std::string {
              Vec4 c;
              if (!numbers(v, 3, 4, c)) return "a colour is [r, g, b] or [r, g, b, a]";
              m->SetColor(n, Color::From(c));
              return {};
          })).empty()) return fail(why);
    if (!(why = section("floats", [&](const std::string& n, const Json& v) -> std::string {
              if (!v.is_number()) return "must be a number";
              m->SetFloat(n, v.get<float>());
              return {};
          })).empty()) return fail(why);
    if (!(why = section("vectors", [&](const std::string& n, const Json& v) -> std::string {
              Vec4 c;
              if (!numbers(v, 2, 4, c)) return "a vector has 2 to 4 numbers";
              // numbers leaves 1 in w when it is not given, which suits colours; here [1, 2] must
              // end as (1, 2, 0, 0).
              if (v.size() < 4) c.w = 0;
              m->SetVector(n, c);
              return {};
          })).empty()) return fail(why);
    if (!(why = section("textures", [&](const std::string& n, const Json& v) -> std::string {
              // A JSON null still makes a texture slot, one that holds no texture.
              if (v.is_null()) {
                  m->SetTexture(n, nullptr);
                  return {};
              }
              if (!v.is_string()) return "must be the path of an image";
              auto t = LoadAsset<Texture2D>(v.get<std::string>());
              if (!t) return Str("image \"", v.get<std::string>(), "\" cannot be loaded");
              m->SetTexture(n, t);
              return {};
          })).empty()) return fail(why);
    // Scale and offset go into the same slot as the texture of that name, and each setter changes
    // its own part only.
    auto vec2Section = [&](const char* key, bool scale) {
        return section(key, [&, scale](const std::string& n, const Json& v) -> std::string {
            Vec4 c;
            if (!numbers(v, 2, 2, c)) return "must be [x, y]";
            if (scale) m->SetTextureScale(n, Vec2(c.x, c.y));
            else m->SetTextureOffset(n, Vec2(c.x, c.y));
            return {};
        });
    };
    if (!(why = vec2Section("textureScale", true)).empty()) return fail(why);
    if (!(why = vec2Section("textureOffset", false)).empty()) return fail(why);
    return m;
}

std::shared_ptr<Material> Material::Load(const std::string& relativePath) {
    std::string text;
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("Material \"", relativePath, "\" not found"));
        return nullptr;
    }
    std::string error;
    auto m = FromJson(text, &error);
    if (!m) {
        LogError(Str("Material \"", relativePath, "\" cannot be read: ", error));
        return nullptr;
    }
    // A name equal to the shader's is taken as not given, since the constructor put it there. The
    // file name without directory and last extension replaces it: "mats/brick.wet.json" gives
    // "brick.wet". Without a slash, find_last_of returns npos, and adding 1 wraps to 0, which
    // keeps the whole path.
    if (m->name().empty() || m->name() == m->shader()->name()) {
        std::string base = relativePath.substr(relativePath.find_last_of('/') + 1);
        if (auto dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
        m->SetName(base);
    }
    return m;
}

}  // namespace engine
