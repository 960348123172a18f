// Internal: linked GL programs, their uniforms, the built-in values and material binding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/shader.h"

namespace engine {

class Material;
class Texture;

enum Builtin : int {
    kObjectToWorld, kMatrixV, kMatrixP, kMatrixVP, kCameraPos, kTargetSize, kTime, kFogColor, kFogParams,
    kAmbient, kLightDir, kLightColor, kPointLightPos, kPointLightColor, kPointLightCount, kParticleParams, kBuiltinCount
};

// Per-camera values the built-in uniforms read; a new stamp makes programs load them again.
struct FrameConstants {
    Mat4 view{1}, proj{1}, viewProj{1};
    Vec4 cameraPos{0, 0, 0, 1};
    Vec4 targetSize{1, 1, 1, 1};
    Vec4 time{0, 0, 0, 0};
    Vec4 fogColor{0, 0, 0, 1};
    Vec4 fogParams{0, 0, 0, 0};
    Vec4 ambient{0, 0, 0, 1};
    Vec4 lightDir{0, 0, 1, 0};
    Vec4 lightColor{0, 0, 0, 0};
    Vec4 pointPos[4] = {};
    Vec4 pointColor[4] = {};
    int pointCount = 0;  // the first pointCount entries are lights
    uint64_t stamp = 0;
};
FrameConstants& CurrentConstants();
// Call after changing CurrentConstants().
void TouchConstants();

class ShaderProgram {
public:
    ShaderProgram(const Shader& shader, int pass);
    ~ShaderProgram();

    // Compiles and links for the current device if not done yet; false when it failed (then the magenta
    // fallback is used and the log holds the compiler's messages).
    bool Ensure();
    const std::string& log() const { return log_; }
    bool failed() const { return failed_; }
    uint32_t handle() const { return gl_; }

    // Makes the program current and loads built-ins, material values and globals. mainTexture, when
    // given, replaces "_MainTex" (blits).
    void Use(const Material* material, Texture* mainTexture = nullptr);
    void SetObjectToWorld(const Mat4& m);
    void SetParticleParams(const Vec4& v);

    const ShaderPass& pass() const { return shader_.pass(pass_); }

private:
    struct Uniform {
        std::string name;
        int location = -1;
        uint32_t type = 0;
        int count = 1;
        int unit = -1;              // samplers
        int suffix = 0;             // 1: "<tex>_ST", 2: "<tex>_TexelSize"
        std::string base;           // the texture name a suffixed uniform belongs to
    };
    void Reflect();
    void LoadBuiltins();
    void LoadValues(const Material* material, Texture* mainTexture);

    const Shader& shader_;
    int pass_;
    uint32_t gl_ = 0;
    uint32_t generation_ = 0;
    bool failed_ = false;
    std::string log_;
    int builtin_[kBuiltinCount];
    std::vector<Uniform> uniforms_;
    uint64_t constantsStamp_ = 0;
    const Material* lastMaterial_ = nullptr;
    uint64_t lastMaterialVersion_ = 0;
    uint64_t lastGlobalsVersion_ = 0;
};

// Globals as the programs read them.
namespace shader_globals {
struct Value {
    std::string name;
    PropertyKind kind = PropertyKind::Float;
    Vec4 v{0, 0, 0, 0};
    std::shared_ptr<Texture> texture;
};
const Value* Find(std::string_view name);
uint64_t Version();
}  // namespace shader_globals

// Source text of a stage as the device compiles it.
std::string StageSource(const Shader& shader, const ShaderPass& pass, bool vertex, bool gles);

}  // namespace engine
