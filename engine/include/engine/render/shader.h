// Shaders: GLSL programs in passes, with render state and declared properties, plus global shader values.
//
// A shader file (assets/shaders/<Name>.shader; "Hidden/PixelNostalgia" lives at
// shaders/Hidden/PixelNostalgia.shader) is GLSL with section lines:
//   @queue 3000                      render queue of materials made from it (default 2000)
//   @property _Color color 1 1 1 1   declared properties with defaults (color, float, vector, texture)
//   @property _MainTex texture white
//   @common  ... GLSL shared by every stage of every pass ...
//   @pass Name                       starts a pass; state lines follow:
//   @blend off|alpha|add|premultiplied|multiply   @zwrite on|off   @ztest lequal|less|always|...
//   @cull back|front|off             @texelmapped  (reads _MainTex only at its own pixel, see below)
//   @copy                            (the pass copies _MainTex unchanged, see below)
//   @placed                          (vertices land where the view-projection puts them, see below)
//   @vertex ... GLSL ...   @fragment ... GLSL ...
// The engine prefixes each stage with its version line (GLSL 3.30 core or GLSL ES 3.00), precision
// statements and the built-in inputs (see src/render/shader_prelude.glsl.h), so one text serves both.
//
// A pass marked @texelmapped promises to read _MainTex only through gw_MapTexel (the destination pixel
// mapped to the source by nearest neighbour), which lets effect chains skip a plain enlargement copy.
// A pass marked @copy (it is texel-mapped too) promises to write exactly the texel gw_MapTexel reads: the
// engine then draws it with its own nearest copy, the fastest it has that gives the same bytes.
// A pass marked @placed promises that its vertex stage puts each vertex at gw_MatrixVP times its world
// position, unmoved: the engine may then tell on the CPU which pixels a sprite can touch, and batch
// sprites of different textures that do not overlap as if they were drawn in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"

namespace engine {

class Texture;

enum class BlendMode { Off, Alpha, Additive, Premultiplied, Multiply };
enum class CullMode { Back, Front, Off };
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class PropertyKind { Color, Float, Vector, Texture };

struct ShaderProperty {
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    Vec4 value{0, 0, 0, 0};          // colour, float (x) or vector
    std::string defaultTexture = "white";  // "white" or "black"
};

struct ShaderPass {
    std::string name;
    std::string vertex, fragment;
    BlendMode blend = BlendMode::Off;
    bool zwrite = true;
    CompareFunction ztest = CompareFunction::LessEqual;
    CullMode cull = CullMode::Back;
    bool texelMapped = false;
    bool copy = false;
    bool placed = false;
};

class ShaderProgram;  // internal: the linked GL program of one pass

class Shader : public Asset {
public:
    ~Shader() override;
    const std::string& name() const { return name_; }
    int passCount() const { return int(passes_.size()); }
    const ShaderPass& pass(int i) const { return passes_[size_t(i)]; }
    int FindPass(std::string_view name) const;
    int renderQueue() const { return queue_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(std::string_view name) const;

    // Loads shaders/<name>.shader through the asset cache; null and an error line when missing or broken.
    static std::shared_ptr<Shader> Find(std::string_view name);
    static std::shared_ptr<Shader> Load(const std::string& relativePath);
    // Names of the shaders built into the engine ("Unlit/Color", "Sprites/Default", ...).
    static std::vector<std::string> BuiltinNames();
    // Parses shader text; null and the problem (with its line number) in error when malformed.
    static std::shared_ptr<Shader> FromSource(std::string name, std::string_view text, std::string* error);

    // Global shader values, read by every shader whose material does not set the same name.
    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalVector(std::string_view name, const Vec4& v);
    static void SetGlobalColor(std::string_view name, const Color& c);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t);
    static float GetGlobalFloat(std::string_view name);
    static Vec4 GetGlobalVector(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    static bool HasGlobal(std::string_view name);
    static void ClearGlobals();

    // Internal: the program of a pass for the current device (compiled on first use; a fallback program
    // that draws magenta when the pass does not compile).
    ShaderProgram& Program(int pass);
    // Compiles every pass now; false and the compiler's messages in errors when one fails.
    bool Compile(std::string* errors = nullptr);

private:
    Shader() = default;
    friend std::string StageSource(const Shader&, const ShaderPass&, bool, bool);
    std::string name_;
    std::string common_;
    std::vector<ShaderPass> passes_;
    std::vector<ShaderProperty> properties_;
    int queue_ = 2000;
    std::vector<std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace engine
