// Event lists: reading them from scene files, copying them with a clone, invoking them.
#include "engine/scene/event_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/load_context.h"

namespace engine {

// Runs operations by name on objects found by id, and reads, writes, copies and checks lists of
// such calls. InvokeOperation performs one call, and EventList::Invoke sends a whole list through
// it. The codec parses the method and argument at once but defers the target, so CheckEventCall
// makes sense only after references are resolved. On a clone the targets go through the id map, so
// calls aimed inside the tree reach the copies.
bool InvokeOperation(ObjectId target, const std::string& method, const EventArg& arg, std::string* error) {
    Object* o = handles::Resolve(target);
    // The error text stays untouched here; Invoke takes an empty text to mean the target is gone
    // and logs nothing.
    if (!o) return false;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        if (method == "SetActive") {
            // Anything but a boolean counts as false, so a missing argument or the integer 1
            // deactivates the object.
            go->SetActive(std::get_if<bool>(&arg) ? std::get<bool>(arg) : false);
            return true;
        }
        if (error) *error = "objects have no operation \"" + method + "\" (only SetActive)";
        return false;
    }
    // What is not a GameObject is taken to be a Component; a further kind of Object would make
    // this cast invalid.
    auto* c = static_cast<Component*>(o);
    if (const MethodInfo* m = c->type().FindMethod(method)) {
        m->invoke(*c, arg);
        return true;
    }
    // Tried after the type's own methods, so a type that registers its own SetEnabled takes
    // precedence. CheckEventCall follows the same order.
    if (method == "SetEnabled") {
        c->SetEnabled(std::get_if<bool>(&arg) ? std::get<bool>(arg) : false);
        return true;
    }
    if (error) *error = c->type().name + " has no operation \"" + method + "\"";
    return false;
}

void EventList::Invoke(const EventArg& value) const {
    // Copy: a call may change this list (or destroy its owner).
    auto copy = calls;
    for (auto& call : copy) {
        std::string error;
        // A dynamic call receives the value given to Invoke, any other its stored argument. A
        // failed call does not stop those after it.
        if (!InvokeOperation(call.target, call.method, call.dynamicArg ? value : call.arg, &error) && !error.empty())
            LogError(Str("Event call failed: ", error));
    }
}

// The last false marks the argument as fixed, so Invoke passes it on instead of its own value.
void EventList::Add(ObjectId target, std::string method, EventArg arg) { calls.push_back({target, std::move(method), std::move(arg), false}); }

namespace {

// The numbers are positions of the alternatives in EventArg, so reordering that variant means
// changing this switch too.
ArgKind KindOf(const EventArg& a) {
    switch (a.index()) {
        case 1: return ArgKind::Bool;
        case 2: return ArgKind::Int;
        case 3: return ArgKind::Float;
        case 4: return ArgKind::String;
        case 5: return ArgKind::Object;
        default: return ArgKind::None;
    }
}

// A reference codec over an ObjectId held in an EventCall; the check of the operation happens after the
// reference is resolved (see scene_file.cpp), through the validator below.
struct CallTargetCodec final : ReferenceCodecBase {
    std::string TypeName() const override { return "event target"; }
    bool Accepts(Object*) const override { return true; }
    bool WantsComponent() const override { return false; }
    ObjectId GetId(const void* p) const override { return *static_cast<const ObjectId*>(p); }
    void SetId(void* p, ObjectId id) const override { *static_cast<ObjectId*>(p) = id; }
};

// A static instance, because DeferReference is handed a reference to the codec for use after Read
// has returned.
const CallTargetCodec& TargetCodec() {
    static CallTargetCodec c;
    return c;
}

struct EventListCodec final : Codec {
    std::string TypeName() const override { return "event list"; }

    bool Read(void* p, const Json& j, LoadContext& ctx) const override {
        auto& list = *static_cast<EventList*>(p);
        if (!j.is_array()) {
            ctx.Fail("expected an array of calls [{\"target\": {...}, \"call\": \"Name\", \"arg\": ...}]");
            return false;
        }
        // From here on the old calls are gone: a later failure leaves the list with just the calls
        // parsed so far.
        list.calls.clear();
        list.calls.reserve(j.size());  // references point into this vector: no reallocation after
        for (auto& e : j) {
            if (!e.is_object() || !e.contains("call") || !e["call"].is_string() || !e.contains("target")) {
                ctx.Fail("each call needs \"target\" and \"call\"");
                return false;
            }
            EventCall call;
            call.method = e["call"].get<std::string>();
            // The order of the tests matters: is_number also holds for integers, and \"$value\" is
            // itself a text. So 3 is stored as an int, 3.5 as a float, and \"$value\" only sets
            // dynamicArg. A null does the same as leaving the argument out.
            if (e.contains("arg")) {
                const Json& a = e["arg"];
                if (a.is_boolean()) call.arg = a.get<bool>();
                else if (a.is_number_integer()) call.arg = int(a.get<long long>());
                else if (a.is_number()) call.arg = a.get<float>();
                else if (a.is_string() && a.get<std::string>() == "$value") call.dynamicArg = true;
                else if (a.is_string()) call.arg = a.get<std::string>();
                else if (!a.is_null()) {
                    ctx.Fail("argument of \"" + call.method + "\" must be a boolean, number or text");
                    return false;
                }
            }
            // Stored before its target is parsed, since the deferred reference needs the address
            // of the element in the vector, not of the local.
            list.calls.push_back(std::move(call));
            const Json& t = e["target"];
            if (!t.is_object() || !t.contains("ref") || !t["ref"].is_string()) {
                ctx.Fail("call target must be {\"ref\": \"Path\"} or {\"ref\": \"Path\", \"type\": \"Component\"}");
                return false;
            }
            std::string type = t.contains("type") && t["type"].is_string() ? t["type"].get<std::string>() : std::string();
            ctx.DeferReference(&list.calls.back().target, TargetCodec(), t["ref"].get<std::string>(), type);
        }
        return true;
    }

    void Write(const void* p, Json& out) const override {
        auto& list = *static_cast<const EventList*>(p);
        out = Json::array();
        for (auto& c : list.calls) {
            Json e;
            TargetCodec().Write(&c.target, e["target"]);
            e["call"] = c.method;
            // The marker replaces any stored argument, and Read turns it back into dynamicArg.
            if (c.dynamicArg) e["arg"] = "$value";
            else if (auto* b = std::get_if<bool>(&c.arg)) e["arg"] = *b;
            else if (auto* i = std::get_if<int>(&c.arg)) e["arg"] = *i;
            else if (auto* f = std::get_if<float>(&c.arg)) e["arg"] = *f;
            else if (auto* s = std::get_if<std::string>(&c.arg)) e["arg"] = *s;
            out.push_back(std::move(e));
        }
    }

    void Copy(void* dst, const void* src, const CloneContext& ctx) const override {
        auto& d = *static_cast<EventList*>(dst);
        d = *static_cast<const EventList*>(src);
        // The assignment above brought over the original's targets. Those outside the cloned tree
        // map to themselves and stay shared.
        for (auto& c : d.calls) c.target = ctx.Map(c.target);
    }
};

}  // namespace

const Codec& FieldCodec<EventList>::Get() {
    static EventListCodec codec;
    return codec;
}

// Checks a resolved call: the operation exists on the target and takes the argument given.
std::string CheckEventCall(const EventCall& call) {
    Object* o = handles::Resolve(call.target);
    if (!o) return "call target does not exist";
    if (dynamic_cast<GameObject*>(o)) {
        if (call.method != "SetActive") return "objects have no operation \"" + call.method + "\" (only SetActive)";
        return {};
    }
    auto* c = static_cast<Component*>(o);
    // Passes with any argument, matching the built-in fallback in InvokeOperation.
    if (call.method == "SetEnabled" && !c->type().FindMethod("SetEnabled")) return {};
    const MethodInfo* m = c->type().FindMethod(call.method);
    if (!m) return c->type().name + " has no operation \"" + call.method + "\"";
    // The value is known only when the event is invoked, so its kind cannot be compared here.
    if (call.dynamicArg) return {};
    ArgKind given = KindOf(call.arg);
    // Integers and floats stand in for each other: a 3 from the file passes for an operation that
    // takes a float. A text there is refused, and so is a missing argument where a boolean is
    // needed.
    bool numeric = (given == ArgKind::Int || given == ArgKind::Float) && (m->arg == ArgKind::Int || m->arg == ArgKind::Float);
    if (given != m->arg && !numeric && m->arg != ArgKind::Object)
        return "operation \"" + call.method + "\" of " + c->type().name + " takes a different argument";
    return {};
}

}  // namespace engine
