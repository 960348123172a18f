// Materials: a shader with named colour, float, vector and texture values and a render queue.
//
// Material files (assets/materials/*.json):
//   {"shader": "Unlit/Texture", "renderQueue": 3000,
//    "colors": {"_Color": [1, 1, 1, 1]}, "floats": {"_Blend": 0}, "vectors": {"_HSLAAdjust": [0, 0, 0, 0]},
//    "textures": {"_MainTex": "textures/sand.png"}, "textureScale": {"_MainTex": [2, 2]},
//    "textureOffset": {"_MainTex": [0, 0]}}
// A texture property also feeds "<name>_ST" = (scale.x, scale.y, offset.x, offset.y) to the shader.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/math.h"
#include "engine/render/shader.h"

namespace engine {

class Texture;

class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy: same shader, values and queue (the copy's name gets " (Instance)" added by renderers).
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader);
    // The material's own queue, or the shader's when none was set.
    int renderQueue() const;
    void SetRenderQueue(int queue) { queue_ = queue; ++version_; }

    bool HasProperty(std::string_view name) const;  // set on the material or declared by the shader
    void SetColor(std::string_view name, const Color& c);
    void SetFloat(std::string_view name, float v);
    void SetInt(std::string_view name, int v) { SetFloat(name, float(v)); }
    void SetVector(std::string_view name, const Vec4& v);
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    void SetTextureOffset(std::string_view name, const Vec2& offset);
    void SetTextureScale(std::string_view name, const Vec2& scale);
    // Reads fall back to the shader's declared default, then to zero (or no texture).
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return int(GetFloat(name)); }
    Vec4 GetVector(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    Vec2 GetTextureOffset(std::string_view name) const;
    Vec2 GetTextureScale(std::string_view name) const;

    // "_Color" and "_MainTex", the names most shaders use.
    Color color() const { return GetColor("_Color"); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    // Sets every colour, float and vector value to the blend of a and b by t (clamped); textures and
    // the shader are left as they are.
    void Lerp(const Material& a, const Material& b, float t);
    void CopyPropertiesFrom(const Material& other);

    // Loads a material file; null and an error line when unreadable or when its shader is missing.
    static std::shared_ptr<Material> Load(const std::string& relativePath);
    static std::shared_ptr<Material> FromJson(const std::string& text, std::string* error);

    struct Value {
        std::string name;
        PropertyKind kind = PropertyKind::Float;
        Vec4 v{0, 0, 0, 0};
        std::shared_ptr<Texture> texture;
        Vec4 st{1, 1, 0, 0};  // texture scale and offset
    };
    const std::vector<Value>& values() const { return values_; }
    // Bumped by every change; lets the renderer skip re-binding unchanged materials.
    uint64_t version() const { return version_; }

private:
    Value& Slot(std::string_view name, PropertyKind kind);
    const Value* FindValue(std::string_view name) const;
    std::string name_;
    std::shared_ptr<Shader> shader_;
    std::vector<Value> values_;
    int queue_ = -1;
    uint64_t version_ = 1;
};

}  // namespace engine
