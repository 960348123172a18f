// Materials: values over shader defaults, per-renderer instances, blends, and material and shader files.
#include <gtest/gtest.h>

#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

// Covers materials from plain values up to pixels. The MaterialTest cases build Material objects
// over shaders found by name and check fallbacks, per-renderer copies, blending and JSON loading,
// none of which needs a frame to be drawn. Two table-driven suites then feed malformed material
// files and shader texts to the loaders, which answer with a null result and fill the error string
// passed by pointer. The last suite compiles shaders and draws with a failing one, once for GL and
// once for GLES.
class MaterialTest : public test::EngineTest {
protected:
    // gtest builds a new fixture for each test, so this registration is repeated within one
    // process and has to tolerate that.
    MaterialTest() { RegisterEngineTypes(); }
};

TEST_F(MaterialTest, ReadsFallBackToTheShadersDeclaredDefaults) {
    Material m(Shader::Find("Particles/Alpha Blended"));
    EXPECT_EQ(m.GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(m.HasProperty("_TintColor"));
    EXPECT_FALSE(m.HasProperty("_Nothing"));
    m.SetColor("_TintColor", Color::Red());
    EXPECT_EQ(m.GetColor("_TintColor"), Color::Red());
    // Nothing has set a queue on the material yet, so 3000 comes from the shader; SetRenderQueue
    // then overrides it for this material.
    EXPECT_EQ(m.renderQueue(), 3000);
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
}

TEST_F(MaterialTest, ARenderersOwnInstanceLeavesTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>(Shader::Find("Unlit/Color"));
    shared->SetColor(Color(0, 1, 0, 1));
    GameObject* a = CreateGameObject("a");
    GameObject* b = CreateGameObject("b");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    EXPECT_FALSE(ra->hasInstance());
    // The first material() call makes this renderer's private copy and later calls return the same
    // pointer. Reading through sharedMaterial() makes no copy, which is why rb still holds the
    // original below.
    Material* inst = ra->material();
    inst->SetColor(Color::Red());
    EXPECT_EQ(ra->material(), inst);  // made once
    EXPECT_TRUE(ra->hasInstance());
    EXPECT_EQ(shared->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(rb->sharedMaterial(), shared);
    EXPECT_EQ(inst->name(), shared->name() + " (Instance)");
    // A clone takes the instance as its shared material and makes its own copy when asked to change it.
    GameObject* copy = Instantiate(*a);
    auto* rc = copy->GetComponent<MeshRenderer>();
    ASSERT_TRUE(rc->material());
    EXPECT_NE(rc->material(), inst);
    // Red was set only on inst while the shared material is green, so the clone's copy must have
    // been made from a's instance.
    EXPECT_EQ(rc->material()->color(), Color::Red());
}

TEST_F(MaterialTest, LerpBlendsValuesButKeepsTextures) {
    auto shader = Shader::Find("Unlit/Texture");
    Material a(shader), b(shader), out(shader);
    a.SetColor(Color(0, 0, 0, 1));
    b.SetColor(Color(1, 0.5f, 0, 1));
    // Only b sets _Blend; a reads as 0, so halfway gives 0 + (2 - 0) * 0.5 = 1.
    b.SetFloat("_Blend", 2);
    auto tex = Texture2D::White();
    // Set on the target before the blend, and on neither input, so a Lerp that copied textures
    // from a or b would lose it.
    out.SetMainTexture(tex);
    out.Lerp(a, b, 0.5f);
    EXPECT_EQ(out.color(), Color(0.5f, 0.25f, 0, 1));
    EXPECT_FLOAT_EQ(out.GetFloat("_Blend"), 1.0f);
    EXPECT_EQ(out.mainTexture(), tex);
    // Unclamped, a factor of 7 would give red 7 and green 3.5; held at 1 it lands exactly on b.
    out.Lerp(a, b, 7);  // clamped
    EXPECT_EQ(out.color(), b.color());
}

TEST_F(MaterialTest, MaterialFilesSetValuesAndTextureScaleAndOffset) {
    std::string error;
    auto m = Material::FromJson(R"({"shader": "Unlit/Transparent", "renderQueue": 3100,
        "colors": {"_Color": [1, 0, 0]}, "floats": {"_Blend": 0.25}, "vectors": {"_V": [1, 2]},
        "textureScale": {"_MainTex": [2, 3]}, "textureOffset": {"_MainTex": [0.5, 0]}})", &error);
    ASSERT_TRUE(m) << error;
    // The file lists three colour components, so alpha is filled in as 1, whereas the
    // two-component vector below is padded with zeros.
    EXPECT_EQ(m->color(), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Blend"), 0.25f);
    EXPECT_EQ(m->GetVector("_V"), Vec4(1, 2, 0, 0));
    EXPECT_EQ(m->GetTextureScale("_MainTex"), Vec2(2, 3));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vec2(0.5f, 0));
    EXPECT_EQ(m->renderQueue(), 3100);
}

// The problem text only has to occur somewhere in the message, so the rest of the wording can
// change without touching the table.
struct BadFile {
    const char* json;
    const char* problem;  // part of the error text
};
class BadMaterialFile : public test::EngineTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadMaterialFile, IsRefusedWithTheProblemNamed) {
    std::string error;
    EXPECT_FALSE(Material::FromJson(GetParam().json, &error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Each case breaks one rule and keeps the rest valid. With two faults in one text the result would
// depend on the order in which the loader checks them.
INSTANTIATE_TEST_SUITE_P(Cases, BadMaterialFile, ::testing::Values(
    BadFile{"[1, 2]", "not a JSON object"},
    BadFile{R"({"colors": {}})", "\"shader\""},
    BadFile{R"({"shader": "No/Such"})", "No/Such"},
    BadFile{R"({"shader": "Unlit/Color", "colour": {}})", "unknown key \"colour\""},
    BadFile{R"({"shader": "Unlit/Color", "colors": {"_Color": [1]}})", "\"colors\".\"_Color\""},
    BadFile{R"({"shader": "Unlit/Color", "floats": {"_X": "big"}})", "must be a number"},
    BadFile{R"({"shader": "Unlit/Color", "textures": {"_MainTex": "textures/none.png"}})", "cannot be loaded"},
    BadFile{R"({"shader": "Unlit/Color", "renderQueue": 1.5})", "whole number"}));

struct BadShader {
    const char* text;
    const char* problem;
};
// A plain gtest fixture is enough, since FromSource rejects these texts while parsing, before any
// graphics device is needed.
class BadShaderText : public ::testing::TestWithParam<BadShader> {};

TEST_P(BadShaderText, IsRefusedWithTheLineAndProblem) {
    std::string error;
    EXPECT_FALSE(Shader::FromSource("Test", GetParam().text, &error));
    EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// Only faults in the directives belong here. Bad GLSL inside a well-formed pass gets through
// FromSource and fails later in Compile, as ABrokenPassDrawsMagentaAndSaysWhy shows.
INSTANTIATE_TEST_SUITE_P(Cases, BadShaderText, ::testing::Values(
    BadShader{"@common\nfloat x;\n", "no @pass"},
    BadShader{"@pass A\n@vertex\nvoid main(){}\n", "has no @fragment"},
    BadShader{"@vertex\nvoid main(){}\n", "line 1: @vertex outside a @pass"},
    BadShader{"@pass A\n@blend sometimes\n@fragment\nvoid main(){}\n", "line 2: unknown blend mode"},
    BadShader{"@property _C color 1 1\n@pass A\n@fragment\nvoid main(){}\n", "needs 4 default values"},
    BadShader{"@pass A\n@fragment\nvoid main(){}\n@wobble\n", "line 4: unknown directive @wobble"},
    BadShader{"float stray;\n@pass A\n@fragment\nvoid main(){}\n", "line 1: text outside"}));

// Every engine shader compiles for desktop GL and for GLES (the phones' dialect).
class ShaderCompile : public test::RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter selects the device: false is desktop GL, true is GLES.
    ShaderCompile() : RenderTest(16, 16, GetParam()) {}
};

TEST_P(ShaderCompile, EveryBuiltInShaderCompiles) {
    for (const std::string& name : Shader::BuiltinNames()) {
        auto s = Shader::Find(name);
        // A listed name that Find cannot resolve ends the test, because s is dereferenced next. A
        // compile failure only records itself, so one run reports every shader that fails.
        ASSERT_TRUE(s) << name;
        std::string errors;
        EXPECT_TRUE(s->Compile(&errors)) << name << "\n" << errors;
    }
}

TEST_P(ShaderCompile, ABrokenPassDrawsMagentaAndSaysWhy) {
    auto s = Shader::FromSource("Broken", "@pass A\n@vertex\nvoid main() { gl_Position = gw_ObjectToClip(gw_Position); }\n"
                                          "@fragment\nvoid main() { gw_FragColor = undefinedThing; }\n", nullptr);
    ASSERT_TRUE(s);
    std::string errors;
    EXPECT_FALSE(s->Compile(&errors));
    EXPECT_NE(errors.find("Broken"), std::string::npos);
    GameObject* cam = CreateGameObject("Cam");
    cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
    GameObject* cube = CreateGameObject("Cube");
    // The camera stays at the origin looking along +z, so the unit cube's near face at z = 2.5
    // covers the centre pixel.
    cube->transform().SetPosition(Vec3(0, 0, 3));
    cube->AddComponent<MeshFilter>()->mesh = Mesh::Cube();
    cube->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(s));
    Frame();
    EXPECT_TRUE(test::Near(Centre(), {255, 0, 255, 255})) << test::ToString(Centre());
}

INSTANTIATE_TEST_SUITE_P(Targets, ShaderCompile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "GLES3" : "GL33"; });

}  // namespace
