// Shader files: sections, pass state, declared properties; and the global shader values.
#include "engine/render/shader.h"

#include <charconv>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "src/render/gpu.h"
#include "src/render/program.h"
#include "src/render/shader_prelude.h"

namespace engine {
namespace {

// Parses shader text into passes, properties and shared code, creates a program for each pass, and
// keeps a table of global shader values. FromSource goes line by line: a line starting with @ is a
// directive, and other lines are appended to the section opened last. StageSource later joins the
// prelude, the shared code and one pass's code into the source of a stage. Changes to the globals
// raise a version number, so a reader can tell that its values are out of date.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// The word is copied because strtof needs a terminating null, which a view into the line lacks.
// The whole word has to be a number: "1.5x" fails, though out has been written by then.
bool ParseShaderFloat(std::string_view s, float& out) {
    std::string tmp(s);
    char* end = nullptr;
    out = std::strtof(tmp.c_str(), &end);
    return end && *end == '\0' && !tmp.empty();
}

// Leaves out untouched when the word is unknown.
bool ParseCompare(std::string_view w, CompareFunction& out) {
    static const std::pair<const char*, CompareFunction> table[] = {
        {"never", CompareFunction::Never}, {"less", CompareFunction::Less}, {"equal", CompareFunction::Equal},
        {"lequal", CompareFunction::LessEqual}, {"greater", CompareFunction::Greater},
        {"notequal", CompareFunction::NotEqual}, {"gequal", CompareFunction::GreaterEqual},
        {"always", CompareFunction::Always}};
    for (auto& [n, f] : table)
        if (w == n) {
            out = f;
            return true;
        }
    return false;
}

std::vector<shader_globals::Value>& Globals() {
    static std::vector<shader_globals::Value> g;
    return g;
}
uint64_t g_globalsVersion = 1;

// Raises the version on each call, even if the caller then stores an equal value. An existing name
// keeps its slot and takes the new kind. The reference holds only until another name is added,
// since the vector may then move its entries.
shader_globals::Value& GlobalSlot(std::string_view name, PropertyKind kind) {
    ++g_globalsVersion;
    for (auto& v : Globals())
        if (v.name == name) {
            v.kind = kind;
            return v;
        }
    Globals().push_back({std::string(name), kind, {}, nullptr});
    return Globals().back();
}

}  // namespace

Shader::~Shader() = default;

// Returns -1 for an unknown name, and the first match if two passes share one. Program clamps -1
// to pass 0, so callers that care must check.
int Shader::FindPass(std::string_view name) const {
    for (size_t i = 0; i < passes_.size(); ++i)
        if (passes_[i].name == name) return int(i);
    return -1;
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
    for (auto& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

// Stops at the first problem and returns null, with the line number and reason in error if the
// caller gave one. A shader that is returned has at least one pass and a program for each.
std::shared_ptr<Shader> Shader::FromSource(std::string name, std::string_view text, std::string* error) {
    std::shared_ptr<Shader> s(new Shader());
    s->name_ = std::move(name);
    auto fail = [&](int line, const std::string& why) -> std::shared_ptr<Shader> {
        if (error) *error = Str("line ", line, ": ", why);
        return nullptr;
    };
    // Where plain lines are appended. It is null before the first section and right after @pass,
    // when such text is an error.
    std::string* sink = nullptr;
    ShaderPass* pass = nullptr;
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets the empty line after a final newline, or an empty text, go through once; pos
    // then passes the size and the loop ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] == '@') {
            auto w = Words(line.substr(first + 1));
            if (w.empty()) return fail(lineNo, "empty directive");
            std::string_view d = w[0];
            auto needPass = [&]() { return pass != nullptr; };
            if (d == "queue") {
                int q = 0;
                if (w.size() != 2 || std::from_chars(w[1].data(), w[1].data() + w[1].size(), q).ec != std::errc())
                    return fail(lineNo, "@queue takes a number");
                s->queue_ = q;
            } else if (d == "property") {
                // Three words are enough for a texture, whose default is then white; the number
                // kinds check their own count below.
                if (w.size() < 3) return fail(lineNo, "@property takes a name, a kind and a default");
                ShaderProperty p;
                p.name = std::string(w[1]);
                std::string_view kind = w[2];
                if (kind == "texture") {
                    p.kind = PropertyKind::Texture;
                    p.defaultTexture = w.size() > 3 ? std::string(w[3]) : "white";
                    if (p.defaultTexture != "white" && p.defaultTexture != "black")
                        return fail(lineNo, "a texture default is white or black");
                } else {
                    // Zero marks an unknown kind. The directive, name and kind take three words,
                    // so a color needs 3 + 4 = 7 words, with its values in w[3] to w[6].
                    size_t n = kind == "float" ? 1 : (kind == "color" || kind == "vector") ? 4 : 0;
                    if (n == 0) return fail(lineNo, Str("unknown property kind \"", kind, "\""));
                    p.kind = kind == "float" ? PropertyKind::Float : kind == "color" ? PropertyKind::Color : PropertyKind::Vector;
                    if (w.size() != 3 + n) return fail(lineNo, Str("property ", p.name, " needs ", n, " default values"));
                    for (size_t i = 0; i < n; ++i)
                        if (!ParseShaderFloat(w[3 + i], p.value[int(i)])) return fail(lineNo, "a default value is not a number");
                }
                s->properties_.push_back(std::move(p));
            } else if (d == "common") {
                sink = &s->common_;
                *sink += Str("#line ", lineNo + 1, "\n");
            } else if (d == "pass") {
                // Growing the vector can move the earlier passes, so pass is fetched anew and sink
                // cleared; a sink into an old pass would dangle.
                s->passes_.emplace_back();
                pass = &s->passes_.back();
                // The new pass is already counted, hence the - 1: an unnamed first pass becomes
                // "Pass0".
                pass->name = w.size() > 1 ? std::string(w[1]) : Str("Pass", s->passes_.size() - 1);
                sink = nullptr;
            } else if (d == "vertex" || d == "fragment") {
                if (!needPass()) return fail(lineNo, Str("@", d, " outside a @pass"));
                sink = d == "vertex" ? &pass->vertex : &pass->fragment;
                *sink += Str("#line ", lineNo + 1, "\n");
            } else if (d == "blend") {
                if (!needPass() || w.size() != 2) return fail(lineNo, "@blend takes one mode inside a @pass");
                static const std::pair<const char*, BlendMode> modes[] = {
                    {"off", BlendMode::Off}, {"alpha", BlendMode::Alpha}, {"add", BlendMode::Additive},
                    {"premultiplied", BlendMode::Premultiplied}, {"multiply", BlendMode::Multiply}};
                bool ok = false;
                for (auto& [n, m] : modes)
                    if (w[1] == n) pass->blend = m, ok = true;
                if (!ok) return fail(lineNo, Str("unknown blend mode \"", w[1], "\""));
            } else if (d == "zwrite") {
                if (!needPass() || w.size() != 2 || (w[1] != "on" && w[1] != "off")) return fail(lineNo, "@zwrite on|off inside a @pass");
                pass->zwrite = w[1] == "on";
            } else if (d == "ztest") {
                // The order of the tests matters: ParseCompare writes straight into pass, which
                // must be known to exist by then.
                if (!needPass() || w.size() != 2 || !ParseCompare(w[1], pass->ztest)) return fail(lineNo, "@ztest takes a comparison inside a @pass");
            } else if (d == "cull") {
                if (!needPass() || w.size() != 2) return fail(lineNo, "@cull back|front|off inside a @pass");
                if (w[1] == "back") pass->cull = CullMode::Back;
                else if (w[1] == "front") pass->cull = CullMode::Front;
                else if (w[1] == "off") pass->cull = CullMode::Off;
                else return fail(lineNo, "@cull back|front|off");
            } else if (d == "texelmapped") {
                if (!needPass()) return fail(lineNo, "@texelmapped inside a @pass");
                pass->texelMapped = true;
            } else if (d == "copy") {
                if (!needPass()) return fail(lineNo, "@copy inside a @pass");
                // A copy pass is also marked as texel-mapped, so @copy needs no separate
                // @texelmapped.
                pass->copy = pass->texelMapped = true;
            } else if (d == "placed") {
                if (!needPass()) return fail(lineNo, "@placed inside a @pass");
                pass->placed = true;
            } else {
                return fail(lineNo, Str("unknown directive @", d));
            }
            // Directive lines are not copied into the section. State directives such as @blend
            // leave the section open, so text after them still goes to it.
            continue;
        }
        if (sink) {
            sink->append(line);
            sink->push_back('\n');
        } else if (first != std::string_view::npos && line.substr(first, 2) != "//") {
            // Before a section opens, only empty lines, spaces and tabs, or // comments are let
            // through.
            return fail(lineNo, "text outside @common, @vertex or @fragment");
        }
    }
    if (s->passes_.empty()) return fail(lineNo, "no @pass");
    // The #line entry already makes a section non-empty, so this tests whether @fragment was
    // given, not whether code follows it. A missing @vertex is allowed because StageSource has a
    // replacement.
    for (auto& p : s->passes_)
        if (p.fragment.empty()) return fail(lineNo, Str("pass ", p.name, " has no @fragment"));
    // Done once the passes are complete, so that programs_[i] belongs to passes_[i].
    for (size_t i = 0; i < s->passes_.size(); ++i) s->programs_.push_back(std::make_unique<ShaderProgram>(*s, int(i)));
    return s;
}

std::shared_ptr<Shader> Shader::Load(const std::string& relativePath) {
    std::string text;
    std::string name = relativePath;
    // Reduces a path to the shader's name: "shaders/water.shader" loses 8 characters in front and
    // 7 at the end and becomes "water".
    if (name.rfind("shaders/", 0) == 0) name = name.substr(8);
    if (name.size() > 7 && name.compare(name.size() - 7, 7, ".shader") == 0) name.resize(name.size() - 7);
    // The file is tried first, so a shader file takes the place of a built-in one with the same
    // name.
    if (!assets::ReadText(relativePath, text)) {
        // The engine's own shaders are built in.
        if (auto b = gpu::BuiltinShader(name)) return b;
        LogError(Str("Shader \"", name, "\" not found"));
        return nullptr;
    }
    std::string error;
    auto s = FromSource(name, text, &error);
    if (!s) LogError(Str("Shader \"", name, "\" cannot be read: ", error));
    return s;
}

// Builds the path form that Load shortens again: "water" becomes "shaders/water.shader".
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    return LoadAsset<Shader>(Str("shaders/", name, ".shader"));
}

ShaderProgram& Shader::Program(int pass) {
    // An index out of range picks the nearest pass. This relies on there being at least one
    // program, which FromSource guarantees by refusing a shader without passes.
    pass = std::clamp(pass, 0, int(programs_.size()) - 1);
    ShaderProgram& p = *programs_[size_t(pass)];
    p.Ensure();
    return p;
}

// Goes on after a failure, so errors collects the logs of all failed passes; text already in it is
// kept.
bool Shader::Compile(std::string* errors) {
    bool ok = true;
    for (auto& p : programs_) {
        p->Ensure();
        if (p->failed()) {
            ok = false;
            if (errors) *errors += p->log();
        }
    }
    return ok;
}

// The order is fixed by use: #version has to lead, and the prelude declares what the shared and
// pass code may call. The shared code is compiled into both stages, where GW_VERTEX or GW_FRAGMENT
// tells it which one it is in.
std::string StageSource(const Shader& shader, const ShaderPass& pass, bool vertex, bool gles) {
    std::string out = gles ? shader_prelude::kGles : shader_prelude::kDesktop;
    out += shader_prelude::kCommon;
    out += vertex ? shader_prelude::kVertex : shader_prelude::kFragment;
    out += shader.common_;
    if (vertex) out += pass.vertex.empty() ? std::string(shader_prelude::kBlitVertex) : pass.vertex;
    else out += pass.fragment;
    return out;
}

// --- globals ---

void Shader::SetGlobalFloat(std::string_view name, float v) { GlobalSlot(name, PropertyKind::Float).v = Vec4(v, 0, 0, 0); }
void Shader::SetGlobalVector(std::string_view name, const Vec4& v) { GlobalSlot(name, PropertyKind::Vector).v = v; }
void Shader::SetGlobalColor(std::string_view name, const Color& c) { GlobalSlot(name, PropertyKind::Color).v = c.vec(); }
void Shader::SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t) {
    GlobalSlot(name, PropertyKind::Texture).texture = std::move(t);
}
// The kind is not checked: a global set as a color gives its red part here, and an unset name
// gives 0.
float Shader::GetGlobalFloat(std::string_view name) {
    auto* v = shader_globals::Find(name);
    return v ? v->v.x : 0.0f;
}
Vec4 Shader::GetGlobalVector(std::string_view name) {
    auto* v = shader_globals::Find(name);
    return v ? v->v : Vec4(0);
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view name) {
    auto* v = shader_globals::Find(name);
    return v ? v->texture : nullptr;
}
bool Shader::HasGlobal(std::string_view name) { return shader_globals::Find(name) != nullptr; }
void Shader::ClearGlobals() {
    Globals().clear();
    // The version goes up instead of starting over, so a reader holding an old number notices that
    // the values are gone.
    ++g_globalsVersion;
}

namespace shader_globals {
// The pointer leads into the vector, so use it at once: adding a global or clearing them can
// invalidate it.
const Value* Find(std::string_view name) {
    for (auto& v : Globals())
        if (v.name == name) return &v;
    return nullptr;
}
uint64_t Version() { return g_globalsVersion; }
}  // namespace shader_globals

}  // namespace engine
