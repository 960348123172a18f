// A menu written as a scene file: the toolkit's controls read their fields and references, and work
// once loaded (the panel view lays out and notifies, the scroll view and its bar are linked, the list
// template and the state colours are there); a menu missing a panel, an image or a file is refused.
#include <gtest/gtest.h>

#include "engine/register.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/standalone_input_module.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A menu with one of each linked control. References give an object's path from the scene root,
// some with the component wanted on it. Levels names Canvas/Next before that object appears in the
// text, so references must resolve across the whole file. The test below depends on these values:
// startingPanel 1 of three panels leaves exactly one step for Next, movementType 2 reads as
// Clamped and navigation mode 2 as Vertical.
const char* kMenu = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "renderMode": 1, "planeDistance": 50}],
   "children": [
     {"name": "Levels", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 300]},
        {"type": "ScrollSnap", "content": {"ref": "Canvas/Levels/Content"}, "startingPanel": 1, "useSwipeGestures": false,
         "nextButton": {"ref": "Canvas/Next", "type": "Button"}, "transitionSpeed": 5}],
      "children": [
        {"name": "Content", "components": [{"type": "RectTransform"}], "children": [
          {"name": "Level0", "components": [{"type": "RectTransform"}]},
          {"name": "Level1", "components": [{"type": "RectTransform"}]},
          {"name": "Level2", "components": [{"type": "RectTransform"}]}]}]},
     {"name": "Next", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "transition": 1, "colors": {"highlightedColor": [1, 0, 0, 1], "fadeDuration": 0.25},
         "navigation": {"mode": 2}, "targetGraphic": {"ref": "Canvas/Next", "type": "Image"}},
        {"type": "EventTrigger", "pointerEnter": [{"target": {"ref": "Canvas/Levels", "type": "ScrollSnap"}, "call": "NextPanel"}]}]},
     {"name": "About", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"ref": "Canvas/About/Text"}, "horizontal": false, "movementType": 2,
         "decelerationRate": 0.2, "scrollSensitivity": 30, "verticalScrollbar": {"ref": "Canvas/About/Bar", "type": "Scrollbar"}}],
      "children": [
        {"name": "Text", "components": [
           {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 800]},
           {"type": "Text", "text": "<b>About</b>", "richText": true}]},
        {"name": "Bar", "components": [{"type": "RectTransform"},
           {"type": "Scrollbar", "direction": 2, "handleRect": {"ref": "Canvas/About/Bar/Handle"}, "numberOfSteps": 0}],
         "children": [{"name": "Handle", "components": [{"type": "RectTransform"}, {"type": "RawImage", "uvRect": [0, 0, 0.5, 1]}]}]}]},
     {"name": "Mode", "components": [{"type": "RectTransform"},
        {"type": "Dropdown", "options": ["Calm", "Standard"], "template": {"ref": "Canvas/Mode/List"}}],
      "children": [{"name": "List", "active": false, "components": [{"type": "RectTransform"}]}]}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"},
     {"type": "StandaloneInputModule", "playerId": 1, "verticalAction": 19, "repeatDelay": 0.4}]}
]})";

class UiSceneFileTest : public test::EngineTest {
protected:
    // The scene text names components by type strings, so the types are registered before any test
    // body checks or loads a scene.
    UiSceneFileTest() { RegisterEngineTypes(); }
};

TEST_F(UiSceneFileTest, AMenuReadsItsControlsAndLinksThem) {
    // Check returns a list of problems, so an empty list means the text is accepted.
    EXPECT_EQ(scene_file::Check("menu.json", kMenu), std::vector<std::string>{});
    LoadSceneText("Menu", kMenu);
    Step();
    auto* snap = Find("Canvas/Levels")->GetComponent<ScrollSnap>();
    // The panels are the children of Content, Level0 to Level2; the file states no count.
    EXPECT_EQ(snap->panelCount(), 3);
    EXPECT_EQ(snap->currentPanel(), 1);
    EXPECT_FALSE(snap->useSwipeGestures);
    auto* next = Find("Canvas/Next")->GetComponent<Button>();
    EXPECT_EQ(next->colors.highlightedColor, Color(1, 0, 0, 1));
    EXPECT_EQ(next->navigation.mode, NavigationMode::Vertical);
    next->Press();  // the arrow is bound by the view
    EXPECT_EQ(snap->currentPanel(), 2);
    auto* scroll = Find("Canvas/About")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->movementType, MovementType::Clamped);
    EXPECT_FLOAT_EQ(scroll->scrollSensitivity, 30);
    auto* bar = Find("Canvas/About/Bar")->GetComponent<Scrollbar>();
    // No frame runs between this and the next check, so the bar must move the view within SetValue
    // itself. Value 0 is the bottom end of the content.
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
    EXPECT_EQ(Find("Canvas/About/Bar/Handle")->GetComponent<RawImage>()->uvRect, Vec4(0, 0, 0.5f, 1));
    // The file's key is "template", a reserved word in C++, and it fills listTemplate. List is
    // inactive in the file, and the reference must find it all the same.
    EXPECT_NE(Find("Canvas/Mode")->GetComponent<Dropdown>()->listTemplate.get(), nullptr);
    EXPECT_EQ(Find("EventSystem")->GetComponent<StandaloneInputModule>()->verticalAction, 19);
    // Checks only that the call was read into the list. It is not run here: Press() above moved
    // the view by one panel, through nextButton.
    EXPECT_EQ(Find("Canvas/Next")->GetComponent<EventTrigger>()->pointerEnter.calls.size(), 1u);
}

// One faulty component, and the text its problem must contain.
struct RefusedCase {
    const char* what;
    // A complete JSON object, spliced unchanged into the scene text.
    const char* component;
    const char* field;      // named in the problem, with the object's path
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RefusedCase. Without it a failing case would print as raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }
class RefusedMenu : public UiSceneFileTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedMenu, IsRefusedNamingTheObjectAndTheField) {
    // Builds an object Menu with one child, Part, which carries the faulty component. The closing
    // text ends, in order, the component list, Part, the child list, Menu, the object list and the
    // file.
    const std::string file = std::string(R"({"objects": [{"name": "Menu", "children": [{"name": "Part", "components": [)") +
                             GetParam().component + "]}]}]}";
    auto problems = scene_file::Check("menu.json", file);
    // Exactly one problem: a single fault must not be reported twice or drag others along. ASSERT
    // stops the test here, because the lines below index problems[0].
    ASSERT_EQ(problems.size(), 1u) << GetParam().what;
    EXPECT_NE(problems[0].find("menu.json"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Menu/Part"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(GetParam().field), std::string::npos) << problems[0];
}

// Menu/Levels is missing because the scene holds only Menu and Menu/Part. For the sprite the
// expected text is the file's path, for the font it is the field's name. Both cases need
// nowhere.png and none.ttf to stay absent.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedMenu, ::testing::Values(
    RefusedCase{"a missing panel", R"({"type": "ScrollSnap", "content": {"ref": "Menu/Levels"}})", "Menu/Levels"},
    RefusedCase{"no panels at all", R"({"type": "ScrollSnap"})", "content"},
    RefusedCase{"a scroll view without content", R"({"type": "ScrollRect"})", "content"},
    RefusedCase{"a missing image", R"({"type": "Image", "sprite": "art/gallery/nowhere.png"})", "art/gallery/nowhere.png"},
    RefusedCase{"missing sprite glyphs", R"({"type": "Text", "spriteAsset": "art/ui/glyphs.json"})", "spriteAsset"},
    RefusedCase{"a missing font", R"({"type": "Text", "font": "fonts/none.ttf"})", "font"}));

}  // namespace
