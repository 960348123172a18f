// The pixel look's components without a device: the settings they write and the command list they build.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "game/register.h"
#include "game/rendering/CheckPixelResolution.h"
#include "game/rendering/LerpDitheringOverTime.h"
#include "game/rendering/PixelNostalgia.h"
#include "game/rendering/UpdatePixelNostalgia.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using game::PixelNostalgia;
using game::PixelNostalgiaSettings;
using Op = CommandBuffer::Command::Op;

namespace {

// Checks the effect's settings, the command list made from them and the components that change
// them, by reading recorded commands instead of pixels. The main fixture sets a 1920 x 1080
// screen, from which the expected target sizes follow, and builds a camera with the effect on it.
// A changed setting reaches the list only when the list is rebuilt, so tests change a setting,
// trigger a rebuild and look the commands up again. Threshold textures, the material and the
// restart hooks are static and thus shared between tests, so fixtures that replace the last two
// put them back or clear them.
class PixelNostalgiaTest : public test::EngineTest {
protected:
    PixelNostalgiaTest() {
        game::RegisterGameTypes();
        Screen::SetSize(1920, 1080);
    }
    // The screen size is set through a static call and would otherwise carry over into tests that
    // run later.
    ~PixelNostalgiaTest() override { Screen::SetSize(1280, 720); }
    // A main camera with the effect; settings applied before it is enabled.
    PixelNostalgia* MakeEffect(std::function<void(PixelNostalgiaSettings&)> setup = {}) {
        GameObject* go = CreateGameObject("Main Camera");
        go->SetActive(false);
        go->SetTag("MainCamera");
        camera_ = go->AddComponent<Camera>();
        auto* effect = go->AddComponent<PixelNostalgia>();
        if (setup) setup(effect->settings());
        go->SetActive(true);
        return effect;
    }
    // This is the effect's live list, not a copy. Look a command up again after a rebuild instead
    // of keeping its pointer.
    const CommandBuffer& List(PixelNostalgia* e) { return *e->renderContext.commandBuffer; }
    const CommandBuffer::Command* Cmd(PixelNostalgia* e, Op op, const char* name) { return List(e).Find(op, name); }
    // The pass numbers of the blits that use the effect's material, in order.
    std::vector<int> Passes(PixelNostalgia* e) {
        std::vector<int> out;
        for (auto& c : List(e).commands())
            if (c.op == Op::Blit && c.material) out.push_back(c.pass);
        return out;
    }
    Camera* camera_ = nullptr;
};

struct WidthCase {
    int width;
    float scalar;
};
class ScalarSizeTable : public ::testing::TestWithParam<WidthCase> {};

TEST_P(ScalarSizeTable, FollowsTheScreenWidth) {
    EXPECT_FLOAT_EQ(game::CheckPixelResolution::ScalarSizeForWidth(GetParam().width), GetParam().scalar);
}

// The widths stand on both sides of each threshold and show that the upper bound belongs to its
// range: 2000 gives 0.17 and 2001 gives 0.14.
INSTANTIATE_TEST_SUITE_P(Widths, ScalarSizeTable, ::testing::Values(
    WidthCase{3001, 0.09f}, WidthCase{3000, 0.14f}, WidthCase{2560, 0.14f}, WidthCase{2001, 0.14f}, WidthCase{2000, 0.17f},
    WidthCase{1601, 0.17f}, WidthCase{1600, 0.2f}, WidthCase{1367, 0.2f}, WidthCase{1366, 0.25f}, WidthCase{1001, 0.25f},
    WidthCase{1000, 0.3f}, WidthCase{721, 0.3f}, WidthCase{720, 0.4f}, WidthCase{320, 0.4f}));

TEST_F(PixelNostalgiaTest, CheckPixelResolutionLogsTheScreenAndSetsTheLowResolution) {
    PixelNostalgia* effect = MakeEffect();
    GameObject* go = &effect->gameObject();
    // The object is switched off so that the new component has its reference to the effect before
    // it is enabled. This disables and enables the effect as well.
    go->SetActive(false);
    auto* check = go->AddComponent<game::CheckPixelResolution>();
    check->pixelNostalgia = effect;
    go->SetActive(true);
    EXPECT_TRUE(camera_->allowDynamicResolution);  // on creation
    test::LogCapture log;
    Step();
    EXPECT_EQ(log.Count("screen resolution is 1920 x 1080"), 1);
    EXPECT_FLOAT_EQ(effect->settings().scalarSize, 0.17f);
    const auto* temp = Cmd(effect, Op::GetTemporary, "Temp");
    ASSERT_TRUE(temp);
    // 1920 * 0.17 = 326.4 and 1080 * 0.17 = 183.6. The fraction is cut off, as rounding would give
    // a height of 184.
    EXPECT_EQ(temp->width, 326);
    EXPECT_EQ(temp->height, 183);
    EXPECT_EQ(temp->filter, FilterMode::Point);
    EXPECT_EQ(Cmd(effect, Op::SetGlobalVector, "pn_screenSize")->value, Vec4(326, 183, 8, 0));
}

// After a window resize, a switch to full screen or a rotation, the blocks are chosen again for the new
// width (and only then).
TEST_F(PixelNostalgiaTest, CheckPixelResolutionChoosesAgainWhenTheScreenSizeChanges) {
    PixelNostalgia* effect = MakeEffect();
    GameObject* go = &effect->gameObject();
    go->SetActive(false);
    go->AddComponent<game::CheckPixelResolution>()->pixelNostalgia = effect;
    go->SetActive(true);
    Step();
    ASSERT_FLOAT_EQ(effect->settings().scalarSize, 0.17f);
    // The capture starts after the first step, so the line logged for 1920 x 1080 is not in it.
    test::LogCapture log;
    const struct {
        int w, h;
        float scalar;
    } sizes[] = {{2560, 1440, 0.14f}, {720, 1280, 0.4f}, {1366, 768, 0.25f}};
    // Each size falls in a different range from the one before. The portrait size 720 x 1280 shows
    // that the width decides: it gives 0.4, while a width of 1280 would give 0.25 or 0.2 by the
    // table's ranges.
    for (auto& size : sizes) {
        Screen::SetSize(size.w, size.h);
        Step();
        EXPECT_FLOAT_EQ(effect->settings().scalarSize, size.scalar) << size.w;
    }
    // Five more frames at an unchanged size must add no further line, so the count of 1 shows that
    // the choice is not repeated every frame.
    Step(1.0 / 60.0, 5);
    EXPECT_EQ(log.Count("screen resolution is 1366 x 768"), 1);
}

TEST_F(PixelNostalgiaTest, TheCommandListRunsAfterImageEffectsInTheOrderOfTheChain) {
    PixelNostalgia* effect = MakeEffect();
    const auto& lists = camera_->GetCommandBuffers(CameraEvent::AfterImageEffects);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->name, "Pixel Nostalgia");
    // The list is flattened into one word and a name per command, which checks the order and the
    // pairing of get and release in a single comparison. A blit without a material is written as
    // "copy".
    std::vector<std::string> trace;
    for (auto& c : List(effect).commands()) {
        switch (c.op) {
            case Op::GetTemporary: trace.push_back("get " + c.name); break;
            case Op::ReleaseTemporary: trace.push_back("release " + c.name); break;
            case Op::SetGlobalFloat:
            case Op::SetGlobalVector:
            case Op::SetGlobalTexture: trace.push_back("set " + c.name); break;
            case Op::Blit: trace.push_back(c.material ? "pass " + std::to_string(c.pass) : "copy"); break;
        }
    }
    // Settings that do not depend on the low resolution come before the targets, and pn_screenSize
    // follows the request for Temp. Temp is released before the last pass, while the source copy
    // and EndRes live until after it.
    EXPECT_EQ(trace, (std::vector<std::string>{"get PixelNostalgiaSourceRT", "copy", "set pn_bitsPerChannel", "set pn_orderedBayer",
                                              "set pn_levels", "get EndRes", "get Temp", "set pn_screenSize", "set pn_invertFlip",
                                              "pass 0", "copy", "release Temp", "pass 4", "release EndRes",
                                              "release PixelNostalgiaSourceRT"}));
    EXPECT_FLOAT_EQ(Cmd(effect, Op::SetGlobalFloat, "pn_invertFlip")->value.x, 1.0f);
    // 256 is the default dither separation, and the default matrix is the last of the four
    // textures.
    EXPECT_FLOAT_EQ(Cmd(effect, Op::SetGlobalFloat, "pn_levels")->value.x, 256.0f);
    EXPECT_EQ(Cmd(effect, Op::SetGlobalTexture, "pn_orderedBayer")->texture.texture, PixelNostalgiaSettings::bayerTextures[3]);
}

struct LookCase {
    const char* name;
    bool dither, ascii, crt;
    std::vector<int> passes;
};
// The effect fixture and the parameter interface are combined so that each case can build a real
// effect with its own switches.
class LookPasses : public PixelNostalgiaTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LookPasses, ChooseTheShaderPasses) {
    const LookCase& c = GetParam();
    // The switches are set before the effect is enabled, so the first list built already reflects
    // them and no step is needed.
    PixelNostalgia* effect = MakeEffect([&](PixelNostalgiaSettings& s) {
        s.doDithering = c.dither;
        s.doAscii = c.ascii;
        s.doCRT = c.crt;
    });
    EXPECT_EQ(Passes(effect), c.passes);
    // The character texture is bound only for the text look. Cmd returns null when the list has no
    // such command.
    EXPECT_EQ(Cmd(effect, Op::SetGlobalTexture, "pn_ascii") != nullptr, c.ascii);
    // At most three temporary targets live at a time.
    int live = 0, most = 0;
    // Walks the list as it would run, counting a target from its get to its release. Ending on 0
    // means that gets and releases balance.
    for (auto& cmd : List(effect).commands()) {
        if (cmd.op == Op::GetTemporary) most = std::max(most, ++live);
        if (cmd.op == Op::ReleaseTemporary) --live;
    }
    EXPECT_LE(most, 3);
    EXPECT_EQ(live, 0);
}

// Dithering alone chooses the first pass, 0 with it and 1 without. The last pass is 4 for the
// plain look, 2 for text and 3 for the tube, and text wins when both are on.
INSTANTIATE_TEST_SUITE_P(Looks, LookPasses, ::testing::Values(
    LookCase{"Dither", true, false, false, {0, 4}},
    LookCase{"Plain", false, false, false, {1, 4}},
    LookCase{"Ascii", true, true, false, {0, 2}},
    LookCase{"Crt", true, false, true, {0, 3}},
    LookCase{"AsciiWins", false, true, true, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BitsCase {
    int r, g, b, grey;
    bool grayscale;
    Vec4 expected;
};
class BitsPerChannel : public PixelNostalgiaTest, public ::testing::WithParamInterface<BitsCase> {};

TEST_P(BitsPerChannel, GivesTheStepOfEachChannel) {
    const BitsCase& c = GetParam();
    PixelNostalgia* effect = MakeEffect([&](PixelNostalgiaSettings& s) {
        s.rBitDepth = c.r, s.gBitDepth = c.g, s.bBitDepth = c.b, s.grayscaleDepth = c.grey, s.grayscale = c.grayscale;
    });
    EXPECT_EQ(Cmd(effect, Op::SetGlobalVector, "pn_bitsPerChannel")->value, c.expected);
}

// The step is 2 to the power of 8 minus the depth: 8 bits give 1, 5 bits give 8 and 1 bit gives
// 128. The fourth value is the grey step, 16 for 4 bits, or -1 when greyscale is off, whatever its
// depth says.
INSTANTIATE_TEST_SUITE_P(Depths, BitsPerChannel, ::testing::Values(
    BitsCase{8, 8, 8, 8, false, {1, 1, 1, -1}},
    BitsCase{5, 5, 5, 8, false, {8, 8, 8, -1}},
    BitsCase{3, 2, 1, 4, true, {32, 64, 128, 16}}));

TEST_F(PixelNostalgiaTest, AFixedWindowSizeIsUsedWhenNotMatchingTheCamera) {
    PixelNostalgia* effect = MakeEffect([](PixelNostalgiaSettings& s) {
        s.matchCameraSize = false;
        // 256.7 would round to 257, so the expected 256 shows that the fraction is dropped.
        s.windowSize = Vec2(256.7f, 240.2f);
    });
    const auto* temp = Cmd(effect, Op::GetTemporary, "Temp");
    EXPECT_EQ(temp->width, 256);
    EXPECT_EQ(temp->height, 240);
}

TEST_F(PixelNostalgiaTest, ThresholdTexturesHoldTheMatricesSpreadOverTheBytes) {
    // Enabling an effect creates the shared textures, so the returned pointer is not needed.
    MakeEffect();
    // These literals are worked out apart from the matrix table. Without them, a wrong entry would
    // pass the loop below, which computes its expectation from that same table.
    const int expectedFirst[4][4] = {{0, 170, 255, 85}, {0, 223, 95, 191}, {0, 136, 34, 170}, {0, 194, 48, 242}};
    for (int i = 0; i < 4; ++i) {
        const auto& tex = PixelNostalgiaSettings::bayerTextures[size_t(i)];
        ASSERT_TRUE(tex);
        const int n = PixelNostalgiaSettings::MatrixSize(i);
        EXPECT_EQ(tex->width(), n);
        EXPECT_EQ(tex->filterMode(), FilterMode::Point);
        EXPECT_EQ(tex->wrapMode(), WrapMode::Repeat);
        EXPECT_FALSE(tex->mipmaps());
        const auto& raw = tex->rawData();
        for (int k = 0; k < n * n; ++k) {
            // Integer division spreads the entries 0 to n * n - 1 over 0 to 255. In the 2 x 2
            // matrix, entry 2 gives 2 * 255 / 3 = 170; in the 8 x 8 one, entry 48 gives 48 * 255 /
            // 63 = 194. The same value must stand in all four channels.
            const int v = PixelNostalgiaSettings::MatrixEntries(i)[k] * 255 / (n * n - 1);
            for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(raw[size_t(k) * 4 + size_t(ch)], v) << "matrix " << i << " entry " << k;
        }
        for (int k = 0; k < 4; ++k) EXPECT_EQ(raw[size_t(k) * 4], expectedFirst[i][k]) << "matrix " << i;
    }
    // The 8 × 8 matrix's last row.
    const int last[8] = {42, 26, 38, 22, 41, 25, 37, 21};
    // The last row starts at entry 7 * 8 = 56.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(PixelNostalgiaSettings::MatrixEntries(3)[56 + k], last[k]);
}

TEST_F(PixelNostalgiaTest, DisablingDestroysTheSharedTexturesAndEnablingMakesThemAgain) {
    PixelNostalgia* effect = MakeEffect();
    ASSERT_TRUE(PixelNostalgiaSettings::bayerTextures[0]);
    // Disabling must also take the command list off the camera. Enabling adds it once, so the
    // count of 1 would catch a list left behind from before.
    effect->SetEnabled(false);
    EXPECT_FALSE(PixelNostalgiaSettings::bayerTextures[0]);
    EXPECT_TRUE(camera_->GetCommandBuffers(CameraEvent::AfterImageEffects).empty());
    effect->SetEnabled(true);
    EXPECT_TRUE(PixelNostalgiaSettings::bayerTextures[3]);
    EXPECT_EQ(camera_->GetCommandBuffers(CameraEvent::AfterImageEffects).size(), 1u);
    EXPECT_TRUE(effect->settings().asciiLUT);
    EXPECT_EQ(effect->settings().asciiLUT->filterMode(), FilterMode::Point);
}

TEST_F(PixelNostalgiaTest, SettingsTakeEffectOnlyOnUpdateOrAResize) {
    PixelNostalgia* effect = MakeEffect();
    effect->settings().ditherSeparation = 7;
    // A frame alone does not rebuild the list, so it still holds the 256 it was built with.
    Step();
    EXPECT_FLOAT_EQ(Cmd(effect, Op::SetGlobalFloat, "pn_levels")->value.x, 256.0f);  // not yet
    // A resize rebuilds in the next frame.
    Screen::SetSize(1280, 720);
    Step();
    EXPECT_EQ(effect->cameraPixelDim, glm::ivec2(1280, 720));
    EXPECT_FLOAT_EQ(Cmd(effect, Op::SetGlobalFloat, "pn_levels")->value.x, 7.0f);
    // The default scale is a quarter: 1280 * 0.25 = 320. The same rebuild has also picked up the
    // separation of 7 that was waiting.
    EXPECT_EQ(Cmd(effect, Op::GetTemporary, "Temp")->width, 320);
    effect->settings().ditherSeparation = 9;
    effect->UpdateEffectSettings();
    EXPECT_FLOAT_EQ(Cmd(effect, Op::SetGlobalFloat, "pn_levels")->value.x, 9.0f);
}

TEST_F(PixelNostalgiaTest, UpdatePixelNostalgiaTurnsDitheringOnForEachListedEffect) {
    PixelNostalgia* a = MakeEffect([](PixelNostalgiaSettings& s) { s.doDithering = false; });
    GameObject* holder = CreateGameObject("Updater");
    holder->SetActive(false);
    auto* up = holder->AddComponent<game::UpdatePixelNostalgia>();
    // The null entry must be passed over without stopping the update of the real effect.
    up->pixelNostalgia = {a, nullptr};
    holder->SetActive(true);
    EXPECT_EQ(Passes(a), (std::vector<int>{1, 4}));
    test::LogCapture log;
    Step();
    EXPECT_TRUE(a->settings().doDithering);
    // The first pass moving from 1 to 0 shows that the component rebuilt the list as well as
    // changing the setting.
    EXPECT_EQ(Passes(a), (std::vector<int>{0, 4}));
    EXPECT_EQ(log.Count("ho aggiornato i setting di risoluzione"), 1);
}

class LerpDitheringTest : public PixelNostalgiaTest {
protected:
    // The target and duration are set while the object is inactive, since the component takes its
    // start value from the effect on activation.
    game::LerpDitheringOverTime* MakeLerp(PixelNostalgia* effect, int end, float seconds) {
        GameObject* go = CreateGameObject("Lerp");
        go->SetActive(false);
        auto* l = go->AddComponent<game::LerpDitheringOverTime>();
        l->pixelNostalgia = effect;
        l->EndDitheringValue = end;
        l->Seconds = seconds;
        go->SetActive(true);
        return l;
    }
    // The hooks are static, and a test's own hooks capture its local variables by reference. They
    // must not be called once the test body has returned.
    void TearDown() override { game::LerpDitheringOverTime::restartHooks = game::LerpDitheringOverTime::DefaultRestartHooks(); }
};

TEST_F(LerpDitheringTest, EasesByTheSquareOfTimeAndEndsOnTheTarget) {
    PixelNostalgia* effect = MakeEffect();
    auto* lerp = MakeLerp(effect, 100, 5);
    // The start value is known before any frame has run, and is the effect's default separation.
    EXPECT_EQ(lerp->StartDitheringValue, 256);
    Step(0.25, 10);  // 2.5 s: f² = 0.25
    EXPECT_NEAR(lerp->UpdateLerp, 0.25f, 1e-4f);
    // Half of the 5 seconds gives 0.5 squared = 0.25, and 256 + (100 - 256) * 0.25 = 217.
    EXPECT_EQ(effect->settings().ditherSeparation, 217);
    EXPECT_FLOAT_EQ(Cmd(effect, Op::SetGlobalFloat, "pn_levels")->value.x, 217.0f);
    Step(0.25, 10);
    EXPECT_EQ(effect->settings().ditherSeparation, 100);
    // The elapsed time goes back to 0 at the end, yet further frames must not start the fade over
    // from 256.
    EXPECT_FLOAT_EQ(lerp->t, 0.0f);
    Step(0.25, 4);
    EXPECT_EQ(effect->settings().ditherSeparation, 100);  // ended
}

TEST_F(LerpDitheringTest, AZeroDurationEndsAtOnceOnTheTarget) {
    PixelNostalgia* effect = MakeEffect();
    // With no duration and frames of 0 s, elapsed time over duration would be 0 / 0, so the target
    // has to be reached without relying on that quotient.
    MakeLerp(effect, 40, 0);
    Step(0.0);
    Step(0.0);
    EXPECT_EQ(effect->settings().ditherSeparation, 40);
}

TEST_F(LerpDitheringTest, ARestartAfterDeathClearsTheFlagAndFadesTheDeathBackground) {
    bool restarting = true;
    int fades = 0;
    // In order, the hooks tell whether a restart is pending, clear that flag and fade the
    // background. They run on activation, as no frame is stepped before the checks.
    game::LerpDitheringOverTime::restartHooks = {[&] { return restarting; }, [&] { restarting = false; }, [&] { ++fades; }};
    PixelNostalgia* effect = MakeEffect();
    MakeLerp(effect, 100, 5);
    EXPECT_FALSE(restarting);
    EXPECT_EQ(fades, 1);
    // The first component cleared the flag, so this one finds nothing pending and the fade count
    // stays at 1.
    MakeLerp(effect, 100, 5);  // no restart pending
    EXPECT_EQ(fades, 1);
}

// Without the shader the picture stays as the camera drew it, and the problem is written once, not
// every frame.
class MissingShaderTest : public test::EngineTest {
protected:
    MissingShaderTest() : EngineTest(GW_TEST_FIXTURES_DIR) {  // test assets: no shaders there
        game::RegisterGameTypes();
        // The material is static, so one loaded by an earlier test would hide the missing shader.
        // The destructor clears it again for the tests that follow.
        PixelNostalgiaSettings::pixelNostalgiaMaterial.reset();
    }
    ~MissingShaderTest() override { PixelNostalgiaSettings::pixelNostalgiaMaterial.reset(); }
};

TEST_F(MissingShaderTest, IsReportedOnceAndTheEffectStaysOff) {
    test::LogCapture log;
    GameObject* go = CreateGameObject("Main Camera");
    go->SetActive(false);
    go->AddComponent<Camera>();
    auto* effect = go->AddComponent<PixelNostalgia>();
    go->SetActive(true);
    // Many frames, then a second enabling, give the error every chance to repeat, but the total
    // must stay at two lines.
    Step(1.0 / 60.0, 30);
    go->SetActive(false);  // a scene change disables and enables the effect again
    go->SetActive(true);
    Step(1.0 / 60.0, 30);
    EXPECT_EQ(PixelNostalgiaSettings::pixelNostalgiaMaterial, nullptr);
    EXPECT_TRUE(effect->renderContext.commandBuffer->commands().empty());
    EXPECT_EQ(log.CountAt(LogLevel::Error), 2);  // the engine's "not found" and the effect's own line
}

TEST(PixelNostalgiaSettingsFile, ReadsFieldsAndRefusesUnknownOnes) {
    std::string error;
    auto s = PixelNostalgiaSettings::FromJson(R"({"bayerIndex": 1, "rBitDepth": 5, "scalarSize": 0.2, "doCRT": true,
                                                  "windowSize": [320, 200]})", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->bayerIndex, 1);
    EXPECT_EQ(s->rBitDepth, 5);
    // A field the text does not mention keeps its default, here 8.
    EXPECT_EQ(s->gBitDepth, 8);
    EXPECT_TRUE(s->doCRT);
    EXPECT_EQ(s->windowSize, Vec2(320, 200));
    // A misspelt field is refused rather than ignored, and the error must name it so the typo can
    // be found.
    EXPECT_FALSE(PixelNostalgiaSettings::FromJson(R"({"bayerIndx": 1})", &error));
    EXPECT_NE(error.find("bayerIndx"), std::string::npos);
    // There are four matrices, so 3 is the last valid index. The next line shows that a number is
    // not taken for a boolean.
    EXPECT_FALSE(PixelNostalgiaSettings::FromJson(R"({"bayerIndex": 4})", &error));
    EXPECT_FALSE(PixelNostalgiaSettings::FromJson(R"({"grayscale": 1})", &error));
}

}  // namespace
