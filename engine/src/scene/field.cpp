// Field codecs for the built-in value types, lists, references and structures.
#include "engine/scene/field.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/load_context.h"

namespace engine {

// Converts fields to and from JSON and copies them for a clone, through codecs that work on
// untyped pointers; the caller must pass the address of exactly the type the codec is for. Plain
// values use Simple<T>, while sequences and structures hand each element or member to its own
// codec, so nested data is handled by recursion. References by path are queued on the LoadContext
// during Read and filled in later, and a clone passes them through its id map. A false from a
// nested Read ends the outer one too.
std::string detail::ReadableTypeName(const char* typeidName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> full(abi::__cxa_demangle(typeidName, nullptr, nullptr, &status), std::free);
    if (status != 0 || !full) return typeidName;
    std::string_view name = full.get();
    // Template names stay whole, because the last \"::\" may lie inside the arguments: cutting
    // \"std::vector<engine::Vec3>\" there would leave \"Vec3>\". A plain \"engine::Vec3\" goes on
    // to become \"Vec3\".
    if (name.find('<') != std::string_view::npos) return std::string(name);
    if (size_t colons = name.rfind("::"); colons != std::string_view::npos) name.remove_prefix(colons + 2);
    return std::string(name);
}

namespace {

const char* KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::string: return "a text";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        case Json::value_t::binary: return "binary data";
        case Json::value_t::discarded: return "nothing";
        // The signed, unsigned and floating kinds all end up here.
        default: return "a number";
    }
}

// Hands ok back so that a Read can test, report and return false in one line. The simple codecs
// call it before writing, so a value of the wrong kind leaves the field as it was.
bool Expect(bool ok, const Json& j, const std::string& want, LoadContext& ctx) {
    if (!ok) ctx.Fail("expected " + want + ", found " + KindName(j));
    return ok;
}

template <class T>
struct Simple final : Codec {
    const char* name;
    explicit Simple(const char* n) : name(n) {}
    std::string TypeName() const override { return name; }
    // Plain assignment is enough and the context goes unused, since these values hold no object
    // ids to remap.
    void Copy(void* d, const void* s, const CloneContext&) const override { *static_cast<T*>(d) = *static_cast<const T*>(s); }
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
};

template <>
bool Simple<bool>::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (!Expect(j.is_boolean(), j, "a boolean", ctx)) return false;
    *static_cast<bool*>(p) = j.get<bool>();
    return true;
}
template <>
void Simple<bool>::Write(const void* p, Json& out) const { out = *static_cast<const bool*>(p); }

template <class I>
bool ReadInt(void* p, const Json& j, LoadContext& ctx) {
    // A float is accepted if it survives the trip through long long: 3.0 comes back as 3.0 and
    // passes, 3.5 comes back as 3 and is refused.
    if (!Expect(j.is_number_integer() || (j.is_number_float() && j.get<double>() == double((long long)j.get<double>())), j,
                "a whole number", ctx))
        return false;
    *static_cast<I*>(p) = I(j.is_number_integer() ? j.get<long long>() : (long long)j.get<double>());
    return true;
}
template <>
bool Simple<int>::Read(void* p, const Json& j, LoadContext& ctx) const { return ReadInt<int>(p, j, ctx); }
template <>
void Simple<int>::Write(const void* p, Json& out) const { out = *static_cast<const int*>(p); }
template <>
bool Simple<unsigned>::Read(void* p, const Json& j, LoadContext& ctx) const { return ReadInt<unsigned>(p, j, ctx); }
template <>
void Simple<unsigned>::Write(const void* p, Json& out) const { out = *static_cast<const unsigned*>(p); }
template <>
bool Simple<int64_t>::Read(void* p, const Json& j, LoadContext& ctx) const { return ReadInt<int64_t>(p, j, ctx); }
template <>
void Simple<int64_t>::Write(const void* p, Json& out) const { out = *static_cast<const int64_t*>(p); }

template <>
bool Simple<float>::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (!Expect(j.is_number(), j, "a number", ctx)) return false;
    *static_cast<float*>(p) = j.get<float>();
    return true;
}
template <>
void Simple<float>::Write(const void* p, Json& out) const { out = *static_cast<const float*>(p); }
template <>
bool Simple<double>::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (!Expect(j.is_number(), j, "a number", ctx)) return false;
    *static_cast<double*>(p) = j.get<double>();
    return true;
}
template <>
void Simple<double>::Write(const void* p, Json& out) const { out = *static_cast<const double*>(p); }

template <>
bool Simple<std::string>::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (!Expect(j.is_string(), j, "a text", ctx)) return false;
    *static_cast<std::string*>(p) = j.get<std::string>();
    return true;
}
template <>
void Simple<std::string>::Write(const void* p, Json& out) const { out = *static_cast<const std::string*>(p); }

// Vectors and colours: arrays of numbers ([r, g, b] takes alpha 1; colours also accept "#rrggbb[aa]").
bool ReadFloats(float* out, size_t n, size_t minN, const Json& j, LoadContext& ctx, const std::string& want) {
    // The length may be anything from minN to n. Entries the array lacks leave out untouched,
    // which is how a three-number colour keeps the alpha its caller preset.
    if (!Expect(j.is_array() && j.size() >= minN && j.size() <= n, j, want, ctx)) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.Fail("expected " + want + ", found " + KindName(j[i]) + " in it");
            return false;
        }
        // Written straight to the target, so a bad third number is found after the first two have
        // been replaced. Callers that must not change on failure pass a local.
        out[i] = j[i].get<float>();
    }
    return true;
}

// The address of x is filled as an array, so the members must be consecutive floats in this order.
// Vec3 and Vec4 rely on the same layout.
template <>
bool Simple<Vec2>::Read(void* p, const Json& j, LoadContext& ctx) const { return ReadFloats(&static_cast<Vec2*>(p)->x, 2, 2, j, ctx, "[x, y]"); }
template <>
void Simple<Vec2>::Write(const void* p, Json& out) const {
    auto& v = *static_cast<const Vec2*>(p);
    out = Json::array({v.x, v.y});
}
template <>
bool Simple<Vec3>::Read(void* p, const Json& j, LoadContext& ctx) const { return ReadFloats(&static_cast<Vec3*>(p)->x, 3, 3, j, ctx, "[x, y, z]"); }
template <>
void Simple<Vec3>::Write(const void* p, Json& out) const {
    auto& v = *static_cast<const Vec3*>(p);
    out = Json::array({v.x, v.y, v.z});
}
template <>
bool Simple<Vec4>::Read(void* p, const Json& j, LoadContext& ctx) const { return ReadFloats(&static_cast<Vec4*>(p)->x, 4, 4, j, ctx, "[x, y, z, w]"); }
template <>
void Simple<Vec4>::Write(const void* p, Json& out) const {
    auto& v = *static_cast<const Vec4*>(p);
    out = Json::array({v.x, v.y, v.z, v.w});
}
template <>
bool Simple<Quat>::Read(void* p, const Json& j, LoadContext& ctx) const {
    Quat& q = *static_cast<Quat*>(p);
    // The key w alone marks the quaternion form, and missing x, y or z count as 0, so {\"w\": 1}
    // is no rotation. The numbers are taken as given, without normalising.
    if (j.is_object() && j.contains("w")) {
        q = Quat(j.value("w", 1.0f), j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f));
        return true;
    }
    // Read into a local, so a bad array leaves the rotation unchanged.
    Vec3 e;
    if (!ReadFloats(&e.x, 3, 3, j, ctx, "Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}")) return false;
    q = math::Euler(e);
    return true;
}
template <>
void Simple<Quat>::Write(const void* p, Json& out) const {
    // Written as a quaternion even if the file gave Euler angles, so saving and loading again
    // needs no conversion between the two.
    auto& q = *static_cast<const Quat*>(p);
    out = Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}};
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Distinct from the digit 0, so that the caller can refuse the character.
    return -1;
}

template <>
bool Simple<Color>::Read(void* p, const Json& j, LoadContext& ctx) const {
    Color& c = *static_cast<Color*>(p);
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The leading # is optional: \"ff8000\" reads the same as \"#ff8000\".
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() != 6 && s.size() != 8) {
            ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return false;
        }
        // Six digits fill only the first three channels, and the alpha stays 1.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < s.size() / 2; ++i) {
            int hi = Hex(s[2 * i]), lo = Hex(s[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
                return false;
            }
            // Two digits make one channel: in \"ff8000\" the 80 gives 8 * 16 + 0 = 128, and 128 /
            // 255 is about 0.502. Dividing by 255 makes ff exactly 1.
            ch[i] = float(hi * 16 + lo) / 255.0f;
        }
        c = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    float ch[4] = {0, 0, 0, 1};
    if (!ReadFloats(ch, 4, 3, j, ctx, "a colour [r, g, b(, a)]")) return false;
    c = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}
template <>
void Simple<Color>::Write(const void* p, Json& out) const {
    auto& c = *static_cast<const Color*>(p);
    // Colours are written as four numbers, also when they were read from a text, which avoids
    // rounding to 1/255 steps.
    out = Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace

// The codec is a function-local static: it is built on the first call, so use during static
// initialisation elsewhere works, and its address stays the same.
#define ENGINE_DEFINE_CODEC(T, NAME) \
    const Codec& FieldCodec<T>::Get() { \
        static Simple<T> codec(NAME); \
        return codec; \
    }
// The text is only what TypeName reports. int and int64_t share one, as do float and double, so it
// cannot tell codecs apart.
ENGINE_DEFINE_CODEC(bool, "boolean")
ENGINE_DEFINE_CODEC(int, "integer")
ENGINE_DEFINE_CODEC(unsigned, "unsigned integer")
ENGINE_DEFINE_CODEC(int64_t, "integer")
ENGINE_DEFINE_CODEC(float, "number")
ENGINE_DEFINE_CODEC(double, "number")
ENGINE_DEFINE_CODEC(std::string, "text")
ENGINE_DEFINE_CODEC(Vec2, "vector2")
ENGINE_DEFINE_CODEC(Vec3, "vector3")
ENGINE_DEFINE_CODEC(Vec4, "vector4")
ENGINE_DEFINE_CODEC(Quat, "rotation")
ENGINE_DEFINE_CODEC(Color, "colour")
#undef ENGINE_DEFINE_CODEC

bool EnumCodecBase::Read(void* p, const Json& j, LoadContext& ctx) const {
    // Stricter than the integer codecs: 2.0 is refused here. Whether the number belongs to a
    // declared enumerator is not checked at this point.
    if (!Expect(j.is_number_integer(), j, "a whole number (enumeration value)", ctx)) return false;
    SetInt(p, j.get<long long>());
    return true;
}
void EnumCodecBase::Write(const void* p, Json& out) const { out = GetInt(p); }

bool SequenceCodecBase::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (!Expect(j.is_array(), j, "an array", ctx)) return false;
    // Sized once before any element is read, because a reference element hands its own address to
    // DeferReference; growing the sequence while reading could move it. If an element fails, the
    // sequence keeps its new size and the elements read before it.
    Resize(p, j.size());
    for (size_t i = 0; i < j.size(); ++i)
        if (!element_.Read(At(p, i), j[i], ctx)) return false;
    return true;
}

void SequenceCodecBase::Write(const void* p, Json& out) const {
    out = Json::array();
    for (size_t i = 0; i < Size(p); ++i) {
        Json e;
        element_.Write(At(p, i), e);
        out.push_back(std::move(e));
    }
}

void SequenceCodecBase::Copy(void* dst, const void* src, const CloneContext& ctx) const {
    size_t n = Size(src);
    Resize(dst, n);
    // Goes through the element codec instead of copying the container whole, so that references
    // inside the elements are remapped.
    for (size_t i = 0; i < n; ++i) element_.Copy(At(dst, i), At(src, i), ctx);
}

bool ReferenceCodecBase::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (j.is_null()) {
        SetId(p, {});
        return true;
    }
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
        // A template yields its root object, which a component reference cannot hold.
        if (WantsComponent()) {
            ctx.Fail("a template can only be stored in an object reference");
            return false;
        }
        GameObject* root = ctx.Template(j["template"].get<std::string>());
        if (!root) return false;
        // Set at once, with no deferring, as the template's root is already at hand.
        SetId(p, root->id());
        return true;
    }
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        ctx.Fail("expected a reference {\"ref\": \"Path/To/Object\"} or null");
        return false;
    }
    std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : std::string();
    // Only the address is handed over, so the field must stay where it is until the context
    // resolves it. A missing type arrives as an empty text.
    ctx.DeferReference(p, *this, j["ref"].get<std::string>(), type);
    return true;
}

void ReferenceCodecBase::Write(const void* p, Json& out) const {
    Object* o = handles::Resolve(GetId(p));
    // An id whose object no longer exists is written as null, which Read turns into an empty
    // reference.
    if (!o) {
        out = nullptr;
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        out = Json{{"ref", go->path()}};
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        // The path names only the owning object, so the type is added to say which component is
        // meant.
        out = Json{{"ref", c->gameObject().path()}, {"type", c->type().name}};
    }
}

void ReferenceCodecBase::Copy(void* dst, const void* src, const CloneContext& ctx) const { SetId(dst, ctx.Map(GetId(src))); }

bool StructCodecBase::Read(void* p, const Json& j, LoadContext& ctx) const {
    if (!Expect(j.is_object(), j, "an object", ctx)) return false;
    // Walks the members present in the JSON, not the declared fields: a field the file leaves out
    // keeps its current value, while a misspelt key is an error.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = nullptr;
        for (auto& fi : fields_)
            if (fi.name == it.key()) f = &fi;
        if (!f) {
            ctx.Fail("unknown member \"" + it.key() + "\" of " + name_);
            return false;
        }
        // Members read before a failure keep their new values.
        if (!f->codec->Read(f->address(p), it.value(), ctx)) return false;
    }
    return true;
}

void StructCodecBase::Write(const void* p, Json& out) const {
    out = Json::object();
    // The const_cast is there because address takes a non-const pointer; the codec's Write
    // receives the member as const again.
    for (auto& f : fields_) f.codec->Write(f.address(const_cast<void*>(p)), out[f.name]);
}

void StructCodecBase::Copy(void* dst, const void* src, const CloneContext& ctx) const {
    // Each member uses its own codec, so a reference inside a structure is remapped like one held
    // directly.
    for (auto& f : fields_) f.codec->Copy(f.address(dst), f.address(const_cast<void*>(src)), ctx);
}

}  // namespace engine
