// Component types: name, factory, field table, callable operations and which frame hooks they use.
//
// Every component class has one TypeInfo. Types the scene files name are registered with
// ENGINE_REGISTER(T) (the name is the class name without its namespace), which runs
// T::Describe(TypeBuilder<T>&) if T has one and adds T::CheckAuthoring (engine/scene/scene_check.h); registration sits in one function per source folder,
// beside the components (docs/conventions.md). Each field and operation is named once:
//   void Door::Describe(engine::TypeBuilder<Door>& t) {
//       ENGINE_FIELD(t, speed);
//       ENGINE_METHOD(t, Open);
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/assert.h"
#include "engine/scene/field.h"

namespace engine {

class Component;
class Behaviour;
class SceneCheckReport;

// An authoring rule of a type, run by the scene checker (engine/scene/scene_check.h).
using AuthoringCheck = void (*)(const Component&, SceneCheckReport&);

// Argument of an operation called from an editor-configured event list.
using EventArg = std::variant<std::monostate, bool, int, float, std::string, ObjectId>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const EventArg&)> invoke;
};

// Frame hooks a behaviour type has; a bit is cleared the first time the base (empty) hook runs.
enum HookBits : uint32_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookFixedUpdate = 4, kHookAll = 7 };

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;   // registered base type whose fields come first
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<AuthoringCheck> checks;   // the base's first, then the type's own CheckAuthoring
    std::shared_ptr<const Json> defaults;  // the fields of a freshly made instance
    mutable uint32_t hooks = kHookAll;
    bool registered = false;          // named in the registry (scene files may use it)
    // What casts of a component of this type gave, by target (see ComponentCast in component.h).
    struct CastMemo {
        const void* target;
        std::ptrdiff_t offset;  // from the Component to the target; kNotA when it is none
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    mutable std::vector<CastMemo> casts;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

namespace types {
TypeInfo& GetOrCreate(std::type_index t, const char* fallbackName);
const TypeInfo* Find(std::string_view name);
std::vector<const TypeInfo*> All();
void Publish(TypeInfo& info, std::string name);  // makes the type findable by name
void CaptureDefaults(TypeInfo& info);
}  // namespace types

template <class T>
TypeInfo& TypeOf() {
    static TypeInfo& info = [] () -> TypeInfo& {
        TypeInfo& t = types::GetOrCreate(typeid(T), typeid(T).name());
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            if (!t.create) t.create = [] { return std::unique_ptr<Component>(new T()); };
        return t;
    }();
    return info;
}

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
    else return ArgKind::Object;
}
template <class A>
decltype(auto) ArgAs(const EventArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) return std::get_if<bool>(&a) ? std::get<bool>(a) : false;
    else if constexpr (std::is_same_v<D, int>) return std::get_if<int>(&a) ? std::get<int>(a) : (std::get_if<float>(&a) ? int(std::get<float>(a)) : 0);
    else if constexpr (std::is_same_v<D, float>) return std::get_if<float>(&a) ? std::get<float>(a) : (std::get_if<int>(&a) ? float(std::get<int>(a)) : 0.0f);
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        static const std::string empty;
        return std::get_if<std::string>(&a) ? std::get<std::string>(a) : empty;
    } else {
        // A pointer to an object or component.
        using P = std::remove_pointer_t<D>;
        ObjectId id = std::get_if<ObjectId>(&a) ? std::get<ObjectId>(a) : ObjectId{};
        return Ref<P>::FromId(id).get() ? dynamic_cast<P*>(handles::Resolve(id)) : static_cast<P*>(nullptr);
    }
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    using Type = T;
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // The field at Member, stored under name (ENGINE_FIELD names it after the member).
    template <auto Member>
    TypeBuilder& Field(std::string name) {
        using Info = detail::MemberOf<decltype(Member)>;
        static_assert(std::is_base_of_v<typename Info::Class, T>);
        info_.fields.push_back({std::move(name), &FieldCodec<typename Info::Value>::Get(), &detail::FieldAt<T, Member>});
        return *this;
    }

    // An operation callable from event lists; name is the one scene files use (ENGINE_METHOD: the function's).
    TypeBuilder& Method(std::string name, void (T::*fn)()) {
        info_.methods.push_back({std::move(name), ArgKind::None, [fn](Component& c, const EventArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class A>
    TypeBuilder& Method(std::string name, void (T::*fn)(A)) {
        info_.methods.push_back({std::move(name), detail::ArgKindOf<A>(),
                                 [fn](Component& c, const EventArg& a) { (static_cast<T&>(c).*fn)(detail::ArgAs<A>(a)); }});
        return *this;
    }

private:
    TypeInfo& info_;
};

// Registers T under name (with its base's fields first when Base is given) and captures its defaults.
template <class T, class Base = void>
TypeInfo& RegisterType(std::string name) {
    TypeInfo& t = TypeOf<T>();
    if (t.registered) return t;
    if constexpr (!std::is_void_v<Base>) {
        TypeInfo& b = TypeOf<Base>();
        ENGINE_ASSERT(b.registered, "a base type is registered before the types that extend it");
        t.base = &b;
        t.fields.insert(t.fields.begin(), b.fields.begin(), b.fields.end());
        t.methods.insert(t.methods.begin(), b.methods.begin(), b.methods.end());
        t.checks.insert(t.checks.begin(), b.checks.begin(), b.checks.end());
    }
    // Only a CheckAuthoring taking this very type counts: one inherited from Base is already in the list.
    if constexpr (requires { static_cast<void (*)(const T&, SceneCheckReport&)>(&T::CheckAuthoring); })
        t.checks.push_back([](const Component& c, SceneCheckReport& r) { T::CheckAuthoring(static_cast<const T&>(c), r); });
    if constexpr (requires(TypeBuilder<T>& b) { T::Describe(b); }) {
        TypeBuilder<T> builder(t);
        T::Describe(builder);
    }
    types::Publish(t, std::move(name));
    types::CaptureDefaults(t);
    return t;
}

namespace detail {
// "ui::Canvas" -> "Canvas": scene files name types without their namespace.
inline std::string UnqualifiedName(std::string_view n) {
    size_t p = n.rfind("::");
    return std::string(p == std::string_view::npos ? n : n.substr(p + 2));
}
}  // namespace detail

}  // namespace engine

// An operation of the described component type, named after its member function (ENGINE_FIELD, for
// fields, is in engine/scene/field.h).
#define ENGINE_METHOD(builder, fn) \
    (builder).Method(#fn, &std::remove_reference_t<decltype(builder)>::Type::fn)
// Registers a component type under its class name; the second form puts Base's fields first.
#define ENGINE_REGISTER(T) ::engine::RegisterType<T>(::engine::detail::UnqualifiedName(#T))
#define ENGINE_REGISTER_DERIVED(T, Base) ::engine::RegisterType<T, Base>(::engine::detail::UnqualifiedName(#T))
