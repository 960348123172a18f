// Field codecs: how a component field is read from a scene file, written back, and copied when cloning.
//
// A component describes its fields once, each named after its member (ENGINE_FIELD in type.h); each
// member's type picks a codec through FieldCodec<T>. The JSON work lives in field.cpp, so component sources need no JSON header.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

using Json = nlohmann::json;
class Object;
class GameObject;
class Component;
struct TypeInfo;

// Context of a scene-file read: collects errors and the references to resolve once every object exists.
class LoadContext;
// Context of a clone: maps ids of the original tree to ids of the copy.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    // The copy of the object or component with this id, or the id itself when it lies outside the tree.
    virtual ObjectId Map(ObjectId original) const = 0;
};

class Codec {
public:
    virtual ~Codec() = default;
    virtual std::string TypeName() const = 0;
    // Reads j into the field at p; on a type mismatch reports through ctx and returns false.
    virtual bool Read(void* p, const Json& j, LoadContext& ctx) const = 0;
    virtual void Write(const void* p, Json& out) const = 0;
    virtual void Copy(void* dst, const void* src, const CloneContext& ctx) const = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // specialised per field type; an unsupported type fails to compile here

#define ENGINE_DECLARE_CODEC(T) \
    template <> \
    struct FieldCodec<T> { \
        static const Codec& Get(); \
    }
ENGINE_DECLARE_CODEC(bool);
ENGINE_DECLARE_CODEC(int);
ENGINE_DECLARE_CODEC(unsigned);
ENGINE_DECLARE_CODEC(int64_t);
ENGINE_DECLARE_CODEC(float);
ENGINE_DECLARE_CODEC(double);
ENGINE_DECLARE_CODEC(std::string);
ENGINE_DECLARE_CODEC(Vec2);
ENGINE_DECLARE_CODEC(Vec3);
ENGINE_DECLARE_CODEC(Vec4);
ENGINE_DECLARE_CODEC(Quat);
ENGINE_DECLARE_CODEC(Color);
#undef ENGINE_DECLARE_CODEC

// Enumerations are stored as their integer value.
class EnumCodecBase : public Codec {
public:
    std::string TypeName() const override { return "enum"; }
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
protected:
    virtual long long GetInt(const void* p) const = 0;
    virtual void SetInt(void* p, long long v) const = 0;
};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    struct Impl final : EnumCodecBase {
        long long GetInt(const void* p) const override { return (long long)*static_cast<const E*>(p); }
        void SetInt(void* p, long long v) const override { *static_cast<E*>(p) = E(v); }
        void Copy(void* d, const void* s, const CloneContext&) const override { *static_cast<E*>(d) = *static_cast<const E*>(s); }
    };
    static const Codec& Get() {
        static Impl impl;
        return impl;
    }
};

// Lists: a JSON array, element by element.
class SequenceCodecBase : public Codec {
public:
    explicit SequenceCodecBase(const Codec& element) : element_(element) {}
    std::string TypeName() const override { return "list of " + element_.TypeName(); }
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override;
protected:
    virtual size_t Size(const void* p) const = 0;
    virtual void Resize(void* p, size_t n) const = 0;
    virtual void* At(void* p, size_t i) const = 0;
    const void* At(const void* p, size_t i) const { return At(const_cast<void*>(p), i); }
    const Codec& element_;
};
template <class T>
struct FieldCodec<std::vector<T>> {
    struct Impl final : SequenceCodecBase {
        Impl() : SequenceCodecBase(FieldCodec<T>::Get()) {}
        size_t Size(const void* p) const override { return static_cast<const std::vector<T>*>(p)->size(); }
        void Resize(void* p, size_t n) const override { static_cast<std::vector<T>*>(p)->resize(n); }
        void* At(void* p, size_t i) const override { return &(*static_cast<std::vector<T>*>(p))[i]; }
    };
    static const Codec& Get() {
        static Impl impl;
        return impl;
    }
};

// References to scene objects and components: {"ref": "Path/To/Object"} or {"ref": "Path", "type": "Camera"};
// null for none. Inside a template, paths are relative to the template's root.
class ReferenceCodecBase : public Codec {
public:
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override;
    // True when the referenced object may be stored in this field.
    virtual bool Accepts(Object* o) const = 0;
    virtual bool WantsComponent() const = 0;
    virtual ObjectId GetId(const void* p) const = 0;
    virtual void SetId(void* p, ObjectId id) const = 0;
};
template <class T>
struct FieldCodec<Ref<T>> {
    struct Impl final : ReferenceCodecBase {
        std::string TypeName() const override { return std::is_same_v<T, GameObject> ? "object reference" : "component reference"; }
        bool Accepts(Object* o) const override { return dynamic_cast<T*>(o) != nullptr; }
        bool WantsComponent() const override { return !std::is_same_v<T, GameObject>; }
        ObjectId GetId(const void* p) const override { return static_cast<const Ref<T>*>(p)->id(); }
        void SetId(void* p, ObjectId id) const override { *static_cast<Ref<T>*>(p) = Ref<T>::FromId(id); }
    };
    static const Codec& Get() {
        static Impl impl;
        return impl;
    }
};

// A field as the type table holds it. address maps its owner to the field: for a component field the
// owner is the component (as an Object*), for a structure field the structure itself.
struct FieldInfo {
    std::string name;
    const Codec* codec = nullptr;
    void* (*address)(void* owner) = nullptr;
    void* Address(Object* o) const { return address(o); }
    const void* Address(const Object* o) const { return address(const_cast<Object*>(o)); }
};

namespace detail {
template <class P>
struct MemberOf;  // splits a pointer to data member into its class and value type
template <class M, class C>
struct MemberOf<M C::*> {
    using Class = C;
    using Value = M;
};
// The address of field Member of the Owner behind p: p is an Owner*, or an Object* when Owner is a
// component. Resolved at compile time from the member pointer; no instance is needed to describe a type.
template <class Owner, auto Member>
void* FieldAt(void* p) {
    Owner* owner;
    if constexpr (std::is_base_of_v<Object, Owner>) owner = static_cast<Owner*>(static_cast<Object*>(p));
    else owner = static_cast<Owner*>(p);
    return &(owner->*Member);
}
// The scene file's name of a field from its member's name: one trailing '_' (a private member) is dropped.
inline std::string FieldName(std::string_view member) {
    if (member.size() > 1 && member.back() == '_') member.remove_suffix(1);
    return std::string(member);
}
// The name a person reads for a C++ type from its typeid name: "Gradient" for engine::Gradient, the
// qualified name for a template; the compiler's own text when it cannot be decoded.
std::string ReadableTypeName(const char* typeidName);
}  // namespace detail

// Plain structures used as field values (gradient keys, settings records) describe their fields too:
//   static void Describe(StructBuilder<Key>& b) { ENGINE_FIELD(b, time); ENGINE_FIELD(b, color); }
// (ENGINE_FIELD is defined in engine/scene/type.h.)
class StructCodecBase : public Codec {
public:
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override;
protected:
    std::vector<FieldInfo> fields_;  // addressed from the structure's address
    std::string name_;
};

template <class S>
class StructBuilder {
public:
    using Type = S;
    explicit StructBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    // The field at Member, stored under name (ENGINE_FIELD names it after the member).
    template <auto Member>
    StructBuilder& Field(std::string name) {
        using Info = detail::MemberOf<decltype(Member)>;
        static_assert(std::is_base_of_v<typename Info::Class, S>);
        fields_.push_back({std::move(name), &FieldCodec<typename Info::Value>::Get(), &detail::FieldAt<S, Member>});
        return *this;
    }
private:
    std::vector<FieldInfo>& fields_;
};

template <class S>
struct FieldCodec<S, std::void_t<decltype(&S::Describe), std::enable_if_t<std::is_class_v<S>>>> {
    struct Impl final : StructCodecBase {
        Impl(const char* name) {
            name_ = detail::ReadableTypeName(name);
            StructBuilder<S> b(fields_);
            S::Describe(b);
        }
        std::string TypeName() const override { return name_; }
        void Copy(void* d, const void* s, const CloneContext& ctx) const override {
            *static_cast<S*>(d) = *static_cast<const S*>(s);  // members outside the table too
            StructCodecBase::Copy(d, s, ctx);                 // then remap references
        }
    };
    static const Codec& Get() {
        static Impl impl(typeid(S).name());
        return impl;
    }
};

}  // namespace engine

// A field or operation of the described type (component or structure), named after its member; one
// trailing '_' of a private member is dropped ("value_" is stored as "value").
#define ENGINE_FIELD(builder, member)                                                   \
    (builder).template Field<&std::remove_reference_t<decltype(builder)>::Type::member>( \
        ::engine::detail::FieldName(#member))
