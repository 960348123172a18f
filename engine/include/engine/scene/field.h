// Field codecs: how a component field is read from a scene file, written back, and copied when cloning.
//
// A component describes its fields once, in a table of (name, member); each member's type picks a codec
// through FieldCodec<T>. The JSON work lives in field.cpp, so component sources need no JSON header.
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

// A field as the type table holds it.
struct FieldInfo {
    std::string name;
    const Codec* codec = nullptr;
    size_t offset = 0;                     // from the address returned by cast
    void* (*cast)(Object*) = nullptr;      // Object* to the declaring class
    void* Address(Object* o) const { return static_cast<char*>(cast(o)) + offset; }
    const void* Address(const Object* o) const { return Address(const_cast<Object*>(o)); }
};

// Plain structures used as field values (gradient keys, settings records) describe their fields too:
//   static void Describe(StructBuilder<Key>& b) { b.Field("time", &Key::time).Field("color", &Key::color); }
class StructCodecBase : public Codec {
public:
    bool Read(void* p, const Json& j, LoadContext& ctx) const override;
    void Write(const void* p, Json& out) const override;
    void Copy(void* dst, const void* src, const CloneContext& ctx) const override;
protected:
    std::vector<FieldInfo> fields_;  // offsets from the structure's address; cast is unused
    std::string name_;
};

template <class S>
class StructBuilder {
public:
    explicit StructBuilder(std::vector<FieldInfo>& fields) : fields_(fields) {}
    template <class M>
    StructBuilder& Field(std::string name, M S::*member) {
        static S probe{};
        size_t offset = size_t(reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
        fields_.push_back({std::move(name), &FieldCodec<M>::Get(), offset, nullptr});
        return *this;
    }
private:
    std::vector<FieldInfo>& fields_;
};

template <class S>
struct FieldCodec<S, std::void_t<decltype(&S::Describe), std::enable_if_t<std::is_class_v<S>>>> {
    struct Impl final : StructCodecBase {
        Impl(const char* name) {
            name_ = name;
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
