// GL programs: compile and link per device, find the uniforms, and load built-ins, material values and
// globals before a draw (skipped when nothing changed since the program's last draw).
#include "src/render/program.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "src/render/gl.h"
#include "src/render/gpu.h"

namespace engine {
namespace {

// Builds the GL program of a shader pass and fills its uniforms before a draw. Ensure() compiles
// when the device generation has changed, and Reflect() then records the active uniforms and gives
// 2D samplers their texture units. Use() runs Ensure(), makes the program current and loads what
// is out of date: built-ins by the stamp of the shared g_constants, values by material and globals
// version. The skipping works because GL keeps uniform values in the program object. The object
// matrix and particle parameters are set after Use(), since they go to the program that is
// current.
FrameConstants g_constants;
uint64_t g_constantsStamp = 1;

// Indexed by Builtin, so the order must match that enum entry for entry. Arrays are looked up by
// their first element, hence the "[0]".
const char* const kBuiltinNames[kBuiltinCount] = {
    "gw_ObjectToWorld", "gw_MatrixV", "gw_MatrixP", "gw_MatrixVP", "gw_CameraPos", "gw_TargetSize", "gw_Time",
    "gw_FogColor", "gw_FogParams", "gw_Ambient", "gw_LightDir", "gw_LightColor", "gw_PointLightPos[0]",
    "gw_PointLightColor[0]", "gw_PointLightCount", "gw_ParticleParams"};

uint32_t CompileStage(GLenum type, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one byte, so the buffer is valid even when the driver reports an empty log.
        std::string msg(size_t(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, msg.data());
        log += msg;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

uint32_t Link(const std::string& vs, const std::string& fs, std::string& log) {
    GLuint v = CompileStage(GL_VERTEX_SHADER, vs, log);
    // Both stages are compiled even if the first fails, so the log gets the messages of both.
    GLuint f = CompileStage(GL_FRAGMENT_SHADER, fs, log);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Shaders attached to a program are only marked for deletion here; GL frees them once the
    // program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string msg(size_t(std::max(len, 1)), '\0');
        glGetProgramInfoLog(p, len, nullptr, msg.data());
        log += msg;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Draws magenta, so a broken shader shows on screen instead of hiding its objects.
uint32_t FallbackProgram(bool gles) {
    // One program is shared by all failed shaders and rebuilt when the device generation changes,
    // because a handle from an earlier device means nothing on the new one.
    static uint32_t program = 0, generation = 0;
    if (program && generation == gpu::Generation()) return program;
    std::string head = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    std::string vs = head +
                     "uniform mat4 gw_ObjectToWorld; uniform mat4 gw_MatrixVP;\n"
                     "layout(location = 0) in vec3 gw_Position;\n"
                     "void main() { gl_Position = gw_MatrixVP * (gw_ObjectToWorld * vec4(gw_Position, 1.0)); }\n";
    std::string fs = head + "layout(location = 0) out vec4 o;\nvoid main() { o = vec4(1.0, 0.0, 1.0, 1.0); }\n";
    std::string log;
    program = Link(vs, fs, log);
    generation = gpu::Generation();
    return program;
}

// Black only when the shader declares the property with the default "black"; an undeclared name or
// another default gives white.
Texture* DefaultTexture(const Shader& shader, std::string_view name) {
    const ShaderProperty* p = shader.FindProperty(name);
    if (p && p->defaultTexture == "black") return Texture2D::Black().get();
    return Texture2D::White().get();
}

}  // namespace

FrameConstants& CurrentConstants() { return g_constants; }
// The counter only goes up, so a new stamp differs from the one a program kept at its last load.
void TouchConstants() { g_constants.stamp = ++g_constantsStamp; }

ShaderProgram::ShaderProgram(const Shader& shader, int pass) : shader_(shader), pass_(pass) {
    for (int& b : builtin_) b = -1;
}

ShaderProgram::~ShaderProgram() {
    if (!failed_) gpu::DeleteProgram(gl_, generation_);  // the fallback program is shared
}

bool ShaderProgram::Ensure() {
    if (!gpu::HasDevice()) return false;
    // A failed build counts as done too: it is not tried again, nor logged again, until the
    // generation changes.
    if (generation_ == gpu::Generation()) return !failed_;
    // Must run before generation_ is overwritten, since the old handle belongs to the old
    // generation. After a failure gl_ is the shared fallback, which is not this object's to
    // delete.
    if (!failed_) gpu::DeleteProgram(gl_, generation_);
    generation_ = gpu::Generation();
    gl_ = 0;
    failed_ = false;
    log_.clear();
    uniforms_.clear();
    // A new program object starts with zeroed uniforms, so both the stamp and the remembered
    // material are forgotten to force a full load.
    constantsStamp_ = 0;
    lastMaterial_ = nullptr;
    const ShaderPass& p = shader_.pass(pass_);
    const bool gles = gpu::IsGles();
    std::string log;
    gl_ = Link(StageSource(shader_, p, true, gles), StageSource(shader_, p, false, gles), log);
    if (!gl_) {
        failed_ = true;
        log_ = Str("Shader \"", shader_.name(), "\" pass ", pass_, " (", p.name, ") does not compile:\n", log);
        LogError(log_);
        gl_ = FallbackProgram(gles);
    }
    Reflect();
    return !failed_;
}

void ShaderProgram::Reflect() {
    for (int i = 0; i < kBuiltinCount; ++i) builtin_[i] = glGetUniformLocation(gl_, kBuiltinNames[i]);
    GLint count = 0;
    glGetProgramiv(gl_, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    // glUniform1i below writes to the current program, so it has to be this one.
    gpu::UseProgram(gl_);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(gl_, GLuint(i), sizeof name, &len, &size, &type, name);
        std::string n(name, size_t(len));
        // Built-ins have their locations in builtin_ and are loaded apart from the material
        // values.
        if (n.rfind("gw_", 0) == 0) continue;
        // GL reports an array as "name[0]"; the suffix is cut so that materials and globals can
        // find it by its plain name. The location is still asked for with the reported name.
        if (n.size() > 3 && n.compare(n.size() - 3, 3, "[0]") == 0) n.resize(n.size() - 3);
        Uniform u;
        u.name = n;
        u.location = glGetUniformLocation(gl_, name);
        u.type = type;
        u.count = size;
        // Units are numbered from 0 in each program and written once here; later draws only bind
        // textures to them.
        if (type == GL_SAMPLER_2D) {
            u.unit = unit++;
            glUniform1i(u.location, u.unit);
        } else if (n.size() > 3 && n.compare(n.size() - 3, 3, "_ST") == 0) {
            // For example "_MainTex_ST" gets the base "_MainTex", whose scale and offset
            // LoadValues() looks up.
            u.suffix = 1;
            u.base = n.substr(0, n.size() - 3);
        } else if (n.size() > 10 && n.compare(n.size() - 10, 10, "_TexelSize") == 0) {
            u.suffix = 2;
            u.base = n.substr(0, n.size() - 10);
        }
        uniforms_.push_back(std::move(u));
    }
}

void ShaderProgram::LoadBuiltins() {
    const FrameConstants& c = g_constants;
    // A location of -1 means the linked program does not use that built-in, so the call is
    // skipped.
    auto m4 = [&](int b, const Mat4& m) {
        if (builtin_[b] >= 0) glUniformMatrix4fv(builtin_[b], 1, GL_FALSE, &m[0][0]);
    };
    auto v4 = [&](int b, const Vec4& v) {
        if (builtin_[b] >= 0) glUniform4fv(builtin_[b], 1, &v[0]);
    };
    m4(kMatrixV, c.view);
    m4(kMatrixP, c.proj);
    m4(kMatrixVP, c.viewProj);
    v4(kCameraPos, c.cameraPos);
    v4(kTargetSize, c.targetSize);
    v4(kTime, c.time);
    v4(kFogColor, c.fogColor);
    v4(kFogParams, c.fogParams);
    v4(kAmbient, c.ambient);
    v4(kLightDir, c.lightDir);
    v4(kLightColor, c.lightColor);
    // All four entries are sent whatever pointCount is, since LoadCameraConstants() zeroes the
    // unused ones.
    if (builtin_[kPointLightPos] >= 0) glUniform4fv(builtin_[kPointLightPos], 4, &c.pointPos[0][0]);
    if (builtin_[kPointLightColor] >= 0) glUniform4fv(builtin_[kPointLightColor], 4, &c.pointColor[0][0]);
    if (builtin_[kPointLightCount] >= 0) glUniform1i(builtin_[kPointLightCount], c.pointCount);
    constantsStamp_ = c.stamp;
}

void ShaderProgram::LoadValues(const Material* material, Texture* mainTexture) {
    // The order is mainTexture for "_MainTex", then the material, then globals, then the shader's
    // default. A material entry without a texture ends the search at the default and does not fall
    // through to the globals.
    auto findTexture = [&](const std::string& name) -> Texture* {
        if (mainTexture && name == "_MainTex") return mainTexture;
        if (material) {
            for (auto& v : material->values())
                if (v.kind == PropertyKind::Texture && v.name == name) return v.texture ? v.texture.get() : DefaultTexture(shader_, name);
        }
        if (auto* g = shader_globals::Find(name); g && g->texture) return g->texture.get();
        return DefaultTexture(shader_, name);
    };
    for (const Uniform& u : uniforms_) {
        if (u.unit >= 0) {
            Texture* t = findTexture(u.name);
            gpu::BindTexture(u.unit, t ? t->NativeHandle() : 0);
            continue;
        }
        Vec4 v(0);
        bool found = false;
        if (u.suffix == 1) {
            // Scale 1 and offset 0 leave texture coordinates unchanged when the material has no
            // entry for the texture.
            v = Vec4(1, 1, 0, 0);
            if (material)
                for (auto& mv : material->values())
                    if (mv.kind == PropertyKind::Texture && mv.name == u.base) v = mv.st;
            found = true;
        } else if (u.suffix == 2) {
            Texture* t = findTexture(u.base);
            // A 256 x 128 texture gives (0.00390625, 0.0078125, 256, 128). It comes from the same
            // lookup as the binding, so it follows mainTexture in a blit.
            if (t) v = Vec4(1.0f / float(t->width()), 1.0f / float(t->height()), float(t->width()), float(t->height()));
            found = true;
        }
        if (!found && material)
            for (auto& mv : material->values())
                if (mv.name == u.name && mv.kind != PropertyKind::Texture) {
                    v = mv.v;
                    found = true;
                    break;
                }
        if (!found)
            if (auto* g = shader_globals::Find(u.name); g && g->kind != PropertyKind::Texture) {
                v = g->v;
                found = true;
            }
        // Last resort is the default the shader declares; a uniform with no declaration either is
        // loaded as zero.
        if (!found)
            if (const ShaderProperty* p = shader_.FindProperty(u.name)) v = p->value;
        switch (u.type) {
            case GL_FLOAT: glUniform1f(u.location, v.x); break;
            case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
            case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
            case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
            // Values are kept as floats, so integers are rounded, not cut: 2.6 loads as 3.
            case GL_INT: glUniform1i(u.location, int(std::lround(v.x))); break;
            default: break;
        }
    }
}

void ShaderProgram::Use(const Material* material, Texture* mainTexture) {
    Ensure();
    gpu::UseProgram(gl_);
    if (constantsStamp_ != g_constants.stamp) LoadBuiltins();
    // Textures are bound every time: units are shared by every program.
    const bool same = !mainTexture && material == lastMaterial_ && material && material->version() == lastMaterialVersion_ &&
                      shader_globals::Version() == lastGlobalsVersion_;
    // The uniform values in the program still hold, so only the textures are looked up again, in
    // the same order as in LoadValues(). A null material never counts as the same and takes the
    // full path.
    if (same) {
        for (const Uniform& u : uniforms_)
            if (u.unit >= 0) {
                Texture* t = nullptr;
                for (auto& v : material->values())
                    if (v.kind == PropertyKind::Texture && v.name == u.name) t = v.texture.get();
                if (!t)
                    if (auto* g = shader_globals::Find(u.name); g && g->texture) t = g->texture.get();
                if (!t) t = DefaultTexture(shader_, u.name);
                gpu::BindTexture(u.unit, t->NativeHandle());
            }
        return;
    }
    LoadValues(material, mainTexture);
    // After a load with mainTexture the program holds values that belong to that texture, such as
    // its texel size, so no material is remembered and the next Use() loads everything.
    lastMaterial_ = mainTexture ? nullptr : material;
    lastMaterialVersion_ = material ? material->version() : 0;
    lastGlobalsVersion_ = shader_globals::Version();
}

// Not part of LoadBuiltins() because it changes per object, not per camera; call it after Use().
void ShaderProgram::SetObjectToWorld(const Mat4& m) {
    if (builtin_[kObjectToWorld] >= 0) glUniformMatrix4fv(builtin_[kObjectToWorld], 1, GL_FALSE, &m[0][0]);
}

void ShaderProgram::SetParticleParams(const Vec4& v) {
    if (builtin_[kParticleParams] >= 0) glUniform4fv(builtin_[kParticleParams], 1, &v[0]);
}

}  // namespace engine
