// The small interface effects: the shared show / hide of canvas groups, the sprite-sheet tiles on a raw
// image, the strip that follows the player's yaw, the material blend (instant and paused), the colour
// blend's course, and the colour followers.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/AnimateUiImageUV.h"
#include "game/ui/CanvasGroupExt.h"
#include "game/ui/ChangeEndColorOfUIColorOverTime.h"
#include "game/ui/CopyTextColorFromTarget.h"
#include "game/ui/HorizontalTransformLerp.h"
#include "game/ui/UiImageColorOverTime.h"
#include "game/ui/UiMaterialLerpTime.h"
#include "tests/game/support/game_fixture.h"

using namespace engine;

namespace {

// At this step 32 frames make one second, so 4 frames are 0.125 s (one tile at 8 a second) and 16
// frames are half of a one-second blend. The tests below give times as frame counts, so changing
// the step changes what they should expect.
constexpr double kDt = 1.0 / 32;  // binary fractions: waits fall exactly on frames

// An alpha of -1 stands for "none given": the expected alpha then follows the flag, 1 when enabled
// and 0 when not.
struct SetCanvasCase {
    const char* name;
    bool enabled;
    float alpha;
    float wantAlpha;
};

class SetCanvas : public ::testing::TestWithParam<SetCanvasCase> {};

TEST_P(SetCanvas, SetsAlphaAndBothSwitchesToTheFlag) {
    const auto& c = GetParam();
    ui::CanvasGroup group;
    // Both switches start opposite to the flag, so the checks pass only if SetCanvas writes each
    // of them.
    group.interactable = !c.enabled;
    group.blocksRaycasts = !c.enabled;
    game::CanvasGroupExt::SetCanvas(&group, c.enabled, c.alpha);
    EXPECT_FLOAT_EQ(group.alpha, c.wantAlpha);
    EXPECT_EQ(group.interactable, c.enabled);
    EXPECT_EQ(group.blocksRaycasts, c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetCanvas,
                         ::testing::Values(SetCanvasCase{"Shown", true, -1, 1}, SetCanvasCase{"Hidden", false, -1, 0},
                                           SetCanvasCase{"ShownHalf", true, 0.5f, 0.5f},
                                           // An alpha given wins over the flag: visible but not interactive.
                                           SetCanvasCase{"HiddenButVisible", false, 0.7f, 0.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

class InterfaceEffects : public test::GameTest {
protected:
    // Takes the members of a JSON array without its brackets, so a test can pass several objects
    // separated by commas.
    void Load(const std::string& objects) { LoadSceneText("Effects", R"({"objects": [)" + objects + "]}"); }
};

struct TileAt {
    int frames;
    int index;
};

// The parameter comes in through WithParamInterface because the fixture already brings the test
// base class; TestWithParam would add a second one.
class SheetTiles : public InterfaceEffects, public ::testing::WithParamInterface<TileAt> {};

// 2 x 2 tiles at 8 a second: tile 1 at once, then one more every 4 frames, wrapping after tile 3.
TEST_P(SheetTiles, ShowsTheTileDueAtThatTime) {
    Load(R"({"name": "Sheet", "components": [{"type": "RectTransform"},
        {"type": "RawImage", "material": "materials/Ground.json"},
        {"type": "AnimateUiImageUV", "framesPerSecond": 8}]})");
    auto* anim = Find("Sheet")->GetComponent<game::AnimateUiImageUV>();
    auto* img = Find("Sheet")->GetComponent<ui::RawImage>();
    // The case of 0 frames already expects tile 1, so the first advance has to come with loading
    // and not with a later frame.
    Step(kDt, GetParam().frames);
    const int i = GetParam().index;
    EXPECT_EQ(anim->index, i);
    // Column is i % 2 and row is i / 2 in whole numbers, each then halved to a texture offset:
    // tile 2 sits at (0, 0.5) and tile 3 at (0.5, 0.5). The row must be divided as an integer
    // before the cast, or tile 1 would get a row of 0.5.
    EXPECT_EQ(img->material->GetTextureOffset("_MainTex"), Vec2(float(i % 2) / 2, float(i / 2) / 2));
    EXPECT_EQ(img->material->GetTextureScale("_MainTex"), Vec2(0.5f, 0.5f));
}

INSTANTIATE_TEST_SUITE_P(Times, SheetTiles,
                         ::testing::Values(TileAt{0, 1}, TileAt{3, 1}, TileAt{4, 2}, TileAt{8, 3}, TileAt{12, 0},
                                           TileAt{16, 1}),
                         [](const auto& info) { return "After" + std::to_string(info.param.frames) + "Frames"; });

TEST_F(InterfaceEffects, ReEnablingTheSheetCarriesOnFromTheCurrentTile) {
    Load(R"({"name": "Sheet", "components": [{"type": "RectTransform"},
        {"type": "RawImage", "material": "materials/Ground.json"},
        {"type": "AnimateUiImageUV", "framesPerSecond": 8}]})");
    GameObject* go = Find("Sheet");
    auto* anim = go->GetComponent<game::AnimateUiImageUV>();
    Step(kDt, 4);  // tile 2
    go->SetActive(false);
    // Time enough for two more tiles if the inactive object were still animating.
    Step(kDt, 8);
    EXPECT_EQ(anim->index, 2);
    go->SetActive(true);
    // No frame is stepped after activation, so switching the object on must itself advance the
    // tile, from 2 to 3 and not back to the start.
    EXPECT_EQ(anim->index, 3);
}

struct YawCase {
    float yaw;
    float x;
};

class StripYaw : public InterfaceEffects, public ::testing::WithParamInterface<YawCase> {};

TEST_P(StripYaw, PlacesTheStripByThePlayersYaw) {
    // The strip is authored at y 30, so the check for y 0 below shows that the component writes
    // the whole position and not just x.
    Load(R"({"name": "Player", "components": []},
        {"name": "Strip", "components": [{"type": "RectTransform", "anchoredPosition": [0, 30]},
         {"type": "HorizontalTransformLerp", "player": {"ref": "Player"}, "rectUI": {"ref": "Strip", "type": "RectTransform"}}]})");
    Find("Player")->transform().SetEulerAngles({0, GetParam().yaw, 0});
    Step(kDt);
    auto* rt = Find("Strip")->GetComponent<ui::RectTransform>();
    EXPECT_NEAR(rt->anchoredPosition.x, GetParam().x, 1e-3);
    EXPECT_EQ(rt->anchoredPosition.y, 0);
}

// The strip is 50 to the left at a quarter turn, back at 0 at a half turn and 50 to the right at
// 270, so facing forwards and backwards give the same place.
INSTANTIATE_TEST_SUITE_P(Yaws, StripYaw,
                         ::testing::Values(YawCase{0, 0}, YawCase{90, -50}, YawCase{180, 0}, YawCase{270, 50}),
                         [](const auto& info) { return "Yaw" + std::to_string(int(info.param.yaw)); });

const char* kMaterialBlend = R"({"name": "Pic", "components": [{"type": "RectTransform"}, {"type": "RawImage"},
    {"type": "UiMaterialLerpTime", "material1": "materials/Ground.json", "material2": "materials/Pillar.json",
     "Seconds": %S%}]})";

std::string MaterialBlend(const char* seconds) {
    std::string s = kMaterialBlend;
    // The 3 is the length of the %S% marker. The text goes in unquoted, so it must be a valid JSON
    // number; without the marker in the template, replace would throw.
    s.replace(s.find("%S%"), 3, seconds);
    return s;
}

TEST_F(InterfaceEffects, MaterialBlendOfNoDurationShowsTheSecondMaterialAtOnce) {
    Load(MaterialBlend("0"));
    auto* blend = Find("Pic")->GetComponent<game::UiMaterialLerpTime>();
    auto* img = Find("Pic")->GetComponent<ui::RawImage>();
    Step(kDt);
    ASSERT_FALSE(blend->enabled());
    EXPECT_EQ(img->material->color(), blend->material2->color());
    // Further frames show that the result holds after the component has switched itself off.
    Step(kDt, 4);
    EXPECT_EQ(img->material->color(), blend->material2->color());
}

TEST_F(InterfaceEffects, MaterialBlendStandsStillWhilePausedAndEndsOnTheSecondMaterial) {
    Load(MaterialBlend("1"));
    auto* blend = Find("Pic")->GetComponent<game::UiMaterialLerpTime>();
    auto* img = Find("Pic")->GetComponent<ui::RawImage>();
    // Copies taken before the first step, so the later checks compare with the colours as loaded.
    const Color a = blend->material1->color(), b = blend->material2->color();
    // With equal colours the halfway and end checks would pass without any blending.
    ASSERT_NE(a, b);
    Step(kDt, 16);  // half way: the eased factor is 0.5
    EXPECT_NEAR(blend->LerpFloat, 0.5f, 1e-5);
    const Color half = img->material->color();
    EXPECT_NEAR(half.r, (a.r + b.r) / 2, 1e-4);
    Time::SetTimeScale(0);
    // 40 frames are longer than the whole blend, so one that ignored the time scale would have
    // finished here.
    Step(kDt, 40);
    EXPECT_EQ(img->material->color(), half);
    Time::SetTimeScale(1);
    // With the 16 frames before the pause this makes 33, one past the full second, which lets the
    // blend reach its end and disable itself.
    Step(kDt, 17);
    EXPECT_FALSE(blend->enabled());
    EXPECT_EQ(img->material->color(), b);
    // The shared materials are left as they were.
    EXPECT_EQ(blend->material1->color(), a);
}

TEST_F(InterfaceEffects, ColourBlendRunsOnceFromTheStartColourToTheNewEndColour) {
    Load(R"({"name": "Pic", "components": [{"type": "RectTransform"}, {"type": "RawImage", "color": [0, 0, 0, 1]},
        {"type": "UiImageColorOverTime", "TargetUI": {"ref": "Pic", "type": "RawImage"}, "Seconds": 1,
         "EndColor": [1, 1, 1, 1]},
        {"type": "ChangeEndColorOfUIColorOverTime", "_newEndColor": [1, 0, 0, 0]}]})");
    auto* blend = Find("Pic")->GetComponent<game::UiImageColorOverTime>();
    auto* img = Find("Pic")->GetComponent<ui::RawImage>();
    // Checked before any frame is stepped: the white end colour from the scene must already have
    // been replaced during loading.
    EXPECT_EQ(blend->EndColor, Color(1, 0, 0, 0));
    Step(kDt, 12);
    const float u = blend->t;  // one second long: t is the fraction done
    // These bounds keep the sample away from both ends, where a blend that had not started or was
    // already over could fit too.
    ASSERT_GT(u, 0.25f);
    ASSERT_LT(u, 0.75f);
    // Smoothstep easing: a fraction of 0.375 gives 0.140625 * 2.25, about 0.316. Red rises from 0
    // to 1 and so equals k, alpha falls from 1 to 0 and so equals 1 - k, and green is 0 at both
    // ends.
    const float k = u * u * (3 - 2 * u);
    EXPECT_NEAR(img->color.r, k, 1e-5);
    EXPECT_NEAR(img->color.a, 1 - k, 1e-5);
    EXPECT_EQ(img->color.g, 0);
    // 36 frames in all, four more than the second the blend lasts.
    Step(kDt, 24);
    // The last frame's factor is eased from just past the end, so it lands within a hair of it.
    EXPECT_NEAR(img->color.r, 1, 0.02);
    EXPECT_NEAR(img->color.a, 0, 0.02);
    EXPECT_EQ(blend->t, 0);
    // A colour the blend would not produce: if the component were still writing, the next 8 frames
    // would overwrite it.
    img->color = Color(0, 0, 1, 1);
    Step(kDt, 8);
    EXPECT_EQ(img->color, Color(0, 0, 1, 1));  // it ran once
}

TEST_F(InterfaceEffects, TextColourCopyFollowsItsTargetAndDoesNothingWithout) {
    // The copier is authored without a TargetText, so the first two frames run with none set and
    // the white text must stay white.
    Load(R"({"name": "Target", "components": [{"type": "RectTransform"}, {"type": "Text", "color": [0, 0, 0, 1]}]},
        {"name": "A", "components": [{"type": "RectTransform"}, {"type": "Text", "color": [1, 1, 1, 1]}]},
        {"name": "Copy", "components": [{"type": "CopyTextColorFromTarget", "texts": [{"ref": "A", "type": "Text"}]}]})");
    auto* copy = Find("Copy")->GetComponent<game::CopyTextColorFromTarget>();
    auto* a = Find("A")->GetComponent<ui::Text>();
    Step(kDt, 2);
    EXPECT_EQ(a->color, Color(1, 1, 1, 1));
    copy->TargetText = Find("Target")->GetComponent<ui::Text>();
    // The new colour differs from the target's authored black, so a match shows that the current
    // colour is read and not one kept from loading.
    Find("Target")->GetComponent<ui::Text>()->color = Color(0.2f, 0.3f, 0.4f, 1);
    Step(kDt);
    EXPECT_EQ(a->color, Color(0.2f, 0.3f, 0.4f, 1));
}

}  // namespace
