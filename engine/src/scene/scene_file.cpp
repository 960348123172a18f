// Reading scene and template files into objects.
//
// Design notes. A file is built in two passes: objects and components are made and their plain fields
// read (with no life-cycle call: the objects are not in a running scene yet), then references are
// resolved by path among the file's own objects and event-list calls are checked against their
// targets. The first problem throws SceneFileError naming the file, the object path and the field, and
// everything already made for the file is removed again.
#include "engine/scene/scene_file.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene/event_list.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/load_context.h"
#include "engine/scene/scene_check.h"
#include "engine/scene/type.h"
#include "src/scene/lifecycle.h"

namespace engine {

namespace {
// Turns JSON text into objects of a scene, and loads templates the same way. Build drives the
// work: BuildObject recurses through the entries, Resolve fills in the references it parked, and
// CheckEvents looks over the finished tree. All of them share one FileContext, whose objectPath
// and field say where reading stands. A "template" key leads through LoadTemplate back into Build,
// and the cached result is cloned into the scene. Check runs the same path in a scratch scene and
// returns problems as text instead of throwing.
std::string Describe(const std::string& file, const std::string& path, const std::string& field, const std::string& problem) {
    std::string s = file;
    if (!path.empty()) s += ": object \"" + path + "\"";
    if (!field.empty()) s += ", field \"" + field + "\"";
    return s + ": " + problem;
}
}  // namespace

// The base class is initialised first, so Describe reads the parameters before the members move
// them away. A full message reads: a.json: object "Root/Arm", field "scale": expected a boolean.
SceneFileError::SceneFileError(std::string file_, std::string objectPath_, std::string field_, std::string problem_)
    : std::runtime_error(Describe(file_, objectPath_, field_, problem_)),
      file(std::move(file_)),
      objectPath(std::move(objectPath_)),
      field(std::move(field_)),
      problem(std::move(problem_)) {}

namespace scene_file {
namespace {

// Ids are kept rather than pointers, so a template that has since been destroyed resolves to null
// and is loaded again. The loading set holds the files now being read and is how a cycle is
// noticed.
struct TemplateCache {
    std::map<std::string, ObjectId> roots;  // by relative path; objects live in the template store
    std::set<std::string> loading;
};
TemplateCache& Templates() {
    static TemplateCache c;
    return c;
}

// Carries the position of the reader through one file. Code must set objectPath and field before
// it calls anything that may fail, because Fail builds its message from them.
class FileContext final : public LoadContext {
public:
    explicit FileContext(std::string file) : file_(std::move(file)) {}

    // Always throws. Callers rely on that and go on to use the value they just tested without a
    // return of their own.
    void Fail(std::string problem) override { throw SceneFileError(file_, objectPath, field, std::move(problem)); }

    // Keeps the raw address of the field, so the component that holds it must stay in place until
    // Resolve has run. The current path and field are copied, since both will have moved on by
    // then.
    void DeferReference(void* f, const ReferenceCodecBase& codec, std::string path, std::string typeName) override {
        pending.push_back({f, &codec, std::move(path), std::move(typeName), objectPath, field});
    }

    GameObject* Template(const std::string& relativePath) override {
        try {
            return LoadTemplate(relativePath);
        } catch (const SceneFileError& e) {
            // Wraps the inner error, so the message names the object that uses the template as
            // well as the fault inside it.
            Fail("template \"" + relativePath + "\" cannot be used: " + e.what());
        }
        return nullptr;
    }

    const std::string& fileName() const override { return file_; }

    struct Pending {
        void* field;
        const ReferenceCodecBase* codec;
        std::string path, typeName, objectPath, fieldName;
    };
    std::vector<Pending> pending;
    std::vector<GameObject*> roots;
    std::string objectPath, field;

private:
    std::string file_;
};

// Objects nested deeper than this (root objects are at depth 1) are refused.
constexpr int kMaxObjectDepth = 100;

// BuildObject refuses a key that is not listed here, so a new object key has to be added both here
// and there.
const std::set<std::string> kObjectKeys{"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "template"};

// A missing key leaves its value alone, which lets an instance keep the placement of its template.
void ReadTransform(GameObject* go, const Json& j, FileContext& ctx) {
    Transform& t = go->transform();
    if (j.contains("position")) {
        ctx.field = "position";
        Vec3 p;
        FieldCodec<Vec3>::Get().Read(&p, j["position"], ctx);
        t.SetLocalPosition(p);
    }
    if (j.contains("rotation")) {
        ctx.field = "rotation";
        Quat q;
        FieldCodec<Quat>::Get().Read(&q, j["rotation"], ctx);
        t.SetLocalRotation(q);
    }
    if (j.contains("scale")) {
        ctx.field = "scale";
        Vec3 s;
        FieldCodec<Vec3>::Get().Read(&s, j["scale"], ctx);
        t.SetLocalScale(s);
    }
}

// On a plain object each entry adds a component, so two entries of one type give two. On a
// template instance an entry changes the component of exactly that type, and adds one only if
// there is none.
void ReadComponent(GameObject* go, const Json& j, FileContext& ctx, bool isTemplateInstance) {
    ctx.field = "components";
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) ctx.Fail("each component needs a \"type\" text");
    const std::string typeName = j["type"].get<std::string>();
    const TypeInfo* type = types::Find(typeName);
    if (!type) ctx.Fail("unknown component type \"" + typeName + "\"");
    Component* target = nullptr;
    if (isTemplateInstance)
        for (auto& c : go->components())
            if (&c->type() == type) target = c.get();
    if (!target) {
        if (!type->create) ctx.Fail("component type \"" + typeName + "\" cannot be created");
        target = go->Attach(type->create(), *type);
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        ctx.field = typeName + "." + key;
        // Handled ahead of the type's own fields, since it belongs to every component and is not
        // looked up with FindField.
        if (key == "enabled") {
            if (!it.value().is_boolean()) ctx.Fail("expected a boolean");
            target->SetEnabled(it.value().get<bool>());
            continue;
        }
        const FieldInfo* f = type->FindField(key);
        if (!f) ctx.Fail("unknown field of " + typeName);
        f->codec->Read(f->Address(target), it.value(), ctx);
    }
}

// Makes one object, then its children, depth first. Keys are checked before the object exists, and
// the object is placed in the scene before its settings are read. References found on the way are
// only queued, so they may point at objects further down the file.
GameObject* BuildObject(const Json& j, Scene& scene, Transform* parent, const std::string& parentPath, FileContext& ctx,
                        int depth) {
    Lifecycle& life = Engine::Current().lifecycle();
    // The name is not known yet, so an error here shows a question mark in its place: under "Root"
    // the path is "Root/?".
    ctx.objectPath = parentPath.empty() ? "?" : parentPath + "/?";
    ctx.field.clear();
    if (depth > kMaxObjectDepth) {
        // Deeper than any scene needs; building on would only run the stack out.
        ctx.objectPath = parentPath;
        ctx.field = "children";
        ctx.Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " deep");
    }
    if (!j.is_object()) ctx.Fail("an object entry must be a JSON object");
    std::string name = "GameObject";
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            ctx.field = "name";
            ctx.Fail("expected a text");
        }
        name = j["name"].get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    ctx.objectPath = path;
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kObjectKeys.count(it.key())) {
            ctx.field = it.key();
            ctx.Fail("unknown key of an object");
        }

    GameObject* go;
    bool isInstance = j.contains("template");
    if (isInstance) {
        ctx.field = "template";
        if (!j["template"].is_string()) ctx.Fail("expected the path of a template file");
        GameObject* root = ctx.Template(j["template"].get<std::string>());
        // The settings read below go to the clone, so the cached template stays as its own file
        // describes it.
        go = life.Clone(*root, &scene, parent, nullptr, nullptr, false);
        if (j.contains("name")) go->SetName(name);
    } else {
        go = life.NewObject(name);
        life.Place(go, &scene, parent);
    }
    // Recorded before anything else is read, so that Build can remove the object if a later key
    // fails. Children need no entry, as they go with their root.
    if (!parent) ctx.roots.push_back(go);

    if (j.contains("tag")) {
        ctx.field = "tag";
        if (!j["tag"].is_string()) ctx.Fail("expected a text");
        std::string tag = j["tag"].get<std::string>();
        if (!project::IsKnownTag(tag)) ctx.Fail("unknown tag \"" + tag + "\"");
        go->SetTag(tag);
    }
    if (j.contains("layer")) {
        ctx.field = "layer";
        const Json& l = j["layer"];
        // Stays -1 for a value of another kind, such as true or 2.5, so the single range check
        // below refuses those too.
        int layer = -1;
        if (l.is_number_integer()) layer = l.get<int>();
        else if (l.is_string()) layer = LayerMask::NameToLayer(l.get<std::string>());
        if (layer < 0 || layer > 31) ctx.Fail("expected a layer number 0..31 or a layer name");
        go->SetLayer(layer);
    }
    if (j.contains("active")) {
        ctx.field = "active";
        if (!j["active"].is_boolean()) ctx.Fail("expected a boolean");
        go->SetActive(j["active"].get<bool>());  // not in a running scene yet: only the flag changes
    }
    ReadTransform(go, j, ctx);
    if (j.contains("components")) {
        ctx.field = "components";
        if (!j["components"].is_array()) ctx.Fail("expected an array");
        for (auto& c : j["components"]) ReadComponent(go, c, ctx, isInstance);
    }
    if (j.contains("children")) {
        ctx.field = "children";
        if (!j["children"].is_array()) ctx.Fail("expected an array");
        // For an instance these children are added beside the ones cloned from the template; they
        // are not matched with them by name.
        for (auto& c : j["children"]) BuildObject(c, scene, &go->transform(), path, ctx, depth + 1);
        ctx.objectPath = path;
    }
    return go;
}

// For "A/B/C" it takes a root named "A" and asks its transform for "B/C". Names may repeat: if the
// first "A" has no "B/C", the next root called "A" is tried. A name that itself contains a slash
// cannot be reached.
GameObject* FindByPath(const std::vector<GameObject*>& roots, const std::string& path) {
    auto slash = path.find('/');
    std::string first = slash == std::string::npos ? path : path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Climbs the chain of base types, so a reference that names a base also finds a component derived
// from it.
bool TypeMatches(const TypeInfo& t, const std::string& name) {
    for (const TypeInfo* p = &t; p; p = p->base)
        if (p->name == name) return true;
    return false;
}

// Picks each target in one of three ways. A type name in the reference selects the first component
// of that type or a derived one; without a name, a field that wants a component gets the first one
// it accepts; otherwise the object itself is the target. The search covers this file's roots,
// including what was cloned under them.
void Resolve(FileContext& ctx) {
    for (auto& p : ctx.pending) {
        ctx.objectPath = p.objectPath;
        ctx.field = p.fieldName;
        GameObject* go = FindByPath(ctx.roots, p.path);
        if (!go) ctx.Fail("reference to nothing: no object \"" + p.path + "\" in this file");
        Object* target = nullptr;
        if (!p.typeName.empty()) {
            // Tested apart from the search below, so that a misspelt type is told from an object
            // that lacks the component.
            if (!types::Find(p.typeName)) ctx.Fail("reference names an unknown component type \"" + p.typeName + "\"");
            for (auto& c : go->components())
                if (TypeMatches(c->type(), p.typeName)) {
                    target = c.get();
                    break;
                }
            if (!target) ctx.Fail("reference to nothing: \"" + p.path + "\" has no " + p.typeName);
        } else if (p.codec->WantsComponent()) {
            for (auto& c : go->components())
                if (p.codec->Accepts(c.get())) {
                    target = c.get();
                    break;
                }
            if (!target) ctx.Fail("reference to nothing: \"" + p.path + "\" has no component of the field's type");
        } else {
            target = go;
        }
        // Still needed after a search by type name, because the named type may exist on the object
        // and yet not suit the field.
        if (!p.codec->Accepts(target)) ctx.Fail("\"" + p.path + "\" is not a " + p.codec->TypeName());
        p.codec->SetId(p.field, target->id());
    }
}

void CheckEvents(FileContext& ctx) {
    // Event lists are recognised by the address of their codec, so only fields that use this very
    // codec object are looked at.
    const Codec* eventCodec = &FieldCodec<EventList>::Get();
    std::vector<GameObject*> stack(ctx.roots.begin(), ctx.roots.end());
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        for (Transform* c : go->transform().children()) stack.push_back(&c->gameObject());
        for (auto& c : go->components()) {
            for (auto& f : c->type().fields) {
                if (f.codec != eventCodec) continue;
                auto* list = static_cast<EventList*>(f.Address(c.get()));
                for (auto& call : list->calls) {
                    std::string problem = CheckEventCall(call);
                    if (!problem.empty()) {
                        ctx.objectPath = go->path();
                        ctx.field = c->type().name + "." + f.name;
                        ctx.Fail(problem);
                    }
                }
            }
        }
    }
}

Json Parse(const std::string& file, const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // parse errors, and numbers beyond a double (out_of_range)
        throw SceneFileError(file, "", "", std::string("not valid JSON: ") + e.what());
    }
}

}  // namespace

std::string ReadAsset(const std::string& relativePath) {
    // The path is taken relative to the assets folder. Errors carry the short path as the file and
    // show the full one in the text.
    std::string full = Engine::Current().config().assetsDir + "/" + relativePath;
    std::ifstream in(full, std::ios::binary);
    if (!in) throw SceneFileError(relativePath, "", "", "file not found (looked for " + full + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keeps the names in file order and does not remove duplicates.
std::vector<std::string> ReadBuildList(const std::string& relativePath) {
    Json doc = Parse(relativePath, ReadAsset(relativePath));
    const char* shape = "expected {\"scenes\": [scene names...]}";
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) throw SceneFileError(relativePath, "", "scenes", shape);
    std::vector<std::string> names;
    for (auto& n : doc["scenes"]) {
        if (!n.is_string()) throw SceneFileError(relativePath, "", "scenes", shape);
        names.push_back(n.get<std::string>());
    }
    // Nothing to load would leave the game running on no scene at all.
    if (names.empty()) throw SceneFileError(relativePath, "", "scenes", "the build list names no scene");
    return names;
}

// Returns the new roots, or throws with the objects in ctx.roots already destroyed, so a caller
// has nothing to tidy up after a failure.
std::vector<GameObject*> Build(const std::string& fileName, const std::string& text, Scene& scene, Transform* parent) {
    Json doc = Parse(fileName, text);
    FileContext ctx(fileName);
    // Two layers are needed. The inner one turns a JSON exception into a SceneFileError through
    // Fail; a throw from its handler is not caught by that same try, so it reaches the outer one,
    // which does the removal.
    try {
        try {
            if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
                ctx.Fail("a scene file is an object with an \"objects\" array");
            for (auto& o : doc["objects"]) BuildObject(o, scene, parent, "", ctx, 1);
            Resolve(ctx);
            CheckEvents(ctx);
        } catch (const Json::exception& e) {
            // A value the JSON library refuses to convert, named by the object and field being read.
            ctx.Fail(std::string("the value cannot be used: ") + e.what());
        }
    } catch (const SceneFileError&) {
        Lifecycle& life = Engine::Current().lifecycle();
        for (GameObject* r : ctx.roots) life.DestroyNow(r);
        throw;
    }
    return ctx.roots;
}

// Gives back the cached root if it still exists, and otherwise reads the file into the template
// store. The returned object is shared by later callers, who should clone it rather than change
// it.
GameObject* LoadTemplate(const std::string& relativePath) {
    TemplateCache& cache = Templates();
    if (auto it = cache.roots.find(relativePath); it != cache.roots.end())
        if (auto* root = static_cast<GameObject*>(handles::Resolve(it->second))) return root;
    if (cache.loading.count(relativePath)) throw SceneFileError(relativePath, "", "", "template includes itself");
    // Must come before Build, which may ask for further templates. If A uses B and B uses A, the
    // second request for A finds it in this set and throws instead of recursing without end.
    cache.loading.insert(relativePath);
    try {
        std::string text = ReadAsset(relativePath);
        auto roots = Build(relativePath, text, *Engine::Current().lifecycle().templates);
        if (roots.size() != 1) {
            // Build succeeded here and did no clean-up of its own, so the surplus roots have to be
            // destroyed by hand.
            for (GameObject* r : roots) Engine::Current().lifecycle().DestroyNow(r);
            throw SceneFileError(relativePath, "", "", "a template file holds exactly one root object");
        }
        cache.loading.erase(relativePath);
        cache.roots[relativePath] = roots[0]->id();
        return roots[0];
    } catch (...) {
        // Without this a failed file would stay marked as loading, and the next attempt would be
        // reported as a cycle.
        cache.loading.erase(relativePath);
        throw;
    }
}

// A file that cannot be built yields one entry, the first error. One that can be built yields what
// the component checks report, which may be several entries or none.
std::vector<std::string> Check(const std::string& fileName, const std::string& text, const CheckInspector& inspect) {
    Lifecycle& life = Engine::Current().lifecycle();
    auto scratch = life.MakeScene("check", -1);
    std::vector<GameObject*> roots;
    try {
        roots = Build(fileName, text, *scratch);
    } catch (const SceneFileError& e) {
        // Build has already removed its objects, so there is nothing to destroy on this path.
        return {e.what()};
    }
    SceneCheckReport report(fileName);
    report.CheckObjects(roots);
    std::vector<std::string> problems = report.problems();
    // Runs while the objects still exist; the pointers in roots are dead after the loop below.
    if (inspect) inspect(roots, problems);
    for (GameObject* r : roots) life.DestroyNow(r);
    return problems;
}

}  // namespace scene_file
}  // namespace engine
