// The interface's data side: canvas-group nesting, controls and their notifications, selection, layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/register.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/support/engine_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Receives the calls that the controls' event lists make.
class UiReceiver : public Behaviour {
public:
    // The lists keep each value in the order of arrival, so a test comparing a whole list also
    // catches a notification too many.
    std::vector<float> floats;
    std::vector<int> ints;
    std::vector<bool> bools;
    int clicks = 0;
    void OnFloat(float v) { floats.push_back(v); }
    void OnInt(int v) { ints.push_back(v); }
    void OnBool(bool v) { bools.push_back(v); }
    void Click() { ++clicks; }
    // Makes the handlers known by name, so that a scene's "call": "OnFloat" can find them. A new
    // handler needs its line here before a scene can call it.
    static void Describe(TypeBuilder<UiReceiver>& t) {
        ENGINE_METHOD(t, OnFloat);
        ENGINE_METHOD(t, OnInt);
        ENGINE_METHOD(t, OnBool);
        ENGINE_METHOD(t, Click);
    }
};

// Records select and deselect notifications of the object it sits on.
class SelectionProbe : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    // Owned by the test and shared between probes, which keeps the order of notifications across
    // objects. It must be set before the first selection change, as the handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnSelect(BaseEventData&) override { log->push_back("select " + gameObject().name()); }
    void OnDeselect(BaseEventData&) override { log->push_back("deselect " + gameObject().name()); }
};

class UiTest : public test::EngineTest {
protected:
    // UiReceiver is registered here because kOptionsScene names it as a component type, and
    // derived fixtures load that scene in their own constructors, which run after this one. The
    // screen size is fixed since the layout test computes from 1920 × 1080.
    UiTest() {
        RegisterEngineTypes();
        ENGINE_REGISTER(UiReceiver);
        SetScreenSize(Vec2(1920, 1080));
    }
    template <class T>
    T* Make(const std::string& name, GameObject* parent = nullptr) {
        // Hands back the component rather than its object; callers reach the object through
        // gameObject().
        return CreateGameObject(name, parent ? &parent->transform() : nullptr)->AddComponent<T>();
    }
};

// ---- canvas groups

struct UiGroupCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    float outerAlpha, innerAlpha;
    bool outerInteractable, innerInteractable;
    // ignoreParentGroups is set on the inner group only, while the enabled switch is tried on the
    // outer one only.
    bool innerIgnoresParents, outerEnabled;
    float alpha;       // what the leaf ends up with
    bool interactable;
};

class GroupNesting : public UiTest, public ::testing::WithParamInterface<UiGroupCase> {};

// The tree is outer, inner, leaf, and the leaf has no group of its own. Its results are therefore
// made up entirely from the groups above it.
TEST_P(GroupNesting, MultipliesAlphaAndAndsInteractionUpTheTree) {
    const UiGroupCase& c = GetParam();
    auto* outer = Make<CanvasGroup>("outer");
    auto* inner = Make<CanvasGroup>("inner", &outer->gameObject());
    GameObject* leaf = CreateGameObject("leaf", &inner->transform());
    auto* button = leaf->AddComponent<Button>();
    // The field is written directly because SetAlpha clamps. Only this way can the 2 and -1 of the
    // last case reach the code that reads them.
    outer->alpha = c.outerAlpha;
    inner->alpha = c.innerAlpha;
    outer->interactable = c.outerInteractable;
    inner->interactable = c.innerInteractable;
    inner->ignoreParentGroups = c.innerIgnoresParents;
    outer->SetEnabled(c.outerEnabled);
    EXPECT_FLOAT_EQ(GroupAlpha(*leaf), c.alpha);
    // No group lies between inner and leaf, so both must come to the same alpha.
    EXPECT_FLOAT_EQ(inner->effectiveAlpha(), c.alpha);
    EXPECT_EQ(GroupsAllowInteraction(*leaf), c.interactable);
    // The button's own flag is left at its default, so a refusal here can come only from the
    // groups.
    EXPECT_EQ(button->IsInteractable(), c.interactable);
}

// Multiplied gives 0.5 × 0.5 = 0.25. IgnoringParents keeps the inner 0.8 and is also free of the
// outer group's ban on interaction. A disabled outer group with alpha 0 would turn the leaf
// invisible if it still counted, but the result is the inner 0.5. In the last case 2 reads as 1
// and -1 as 0, so the product is 0 and not -2.
INSTANTIATE_TEST_SUITE_P(
    All, GroupNesting,
    ::testing::Values(UiGroupCase{"Multiplied", 0.5f, 0.5f, true, true, false, true, 0.25f, true},
                      UiGroupCase{"OuterBlocksInteraction", 1, 1, false, true, false, true, 1, false},
                      UiGroupCase{"InnerBlocksInteraction", 1, 1, true, false, false, true, 1, false},
                      UiGroupCase{"IgnoringParents", 0.5f, 0.8f, false, true, true, true, 0.8f, true},
                      UiGroupCase{"DisabledOuterCountsForNothing", 0, 0.5f, false, true, false, false, 0.5f, true},
                      UiGroupCase{"AlphaClampedWhereRead", 2, -1, true, true, false, true, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, GraphicsDrawWithTheirGroupsAlpha) {
    auto* group = Make<CanvasGroup>("g");
    auto* image = Make<Image>("img", &group->gameObject());
    image->color = Color(1, 0, 0, 0.5f);
    group->SetAlpha(0.5f);
    // The image's own alpha 0.5 times the group's 0.5 gives 0.25; the red channel is not scaled.
    EXPECT_EQ(image->drawnColor(), Color(1, 0, 0, 0.25f));
    // The setter clamps what it stores, so the field itself reads 1 afterwards. A direct write to
    // alpha is clamped only when read.
    group->SetAlpha(7);
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

// ---- sliders

struct SliderCase {
    const char* name;
    float min, max;
    bool whole;
    float input, expected;
};

class SliderClamping : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

// Sets up the limits and the whole-number flag while the object is inactive, then activates it and
// sets one value. The slider thus becomes active with its full setup in place.
TEST_P(SliderClamping, KeepsTheValueInRange) {
    const SliderCase& c = GetParam();
    GameObject* go = CreateGameObject("s");
    go->SetActive(false);
    auto* s = go->AddComponent<Slider>();
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    go->SetActive(true);
    s->SetValue(c.input);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
}

// WholeAboveMax shows that rounding cannot escape the range: 12.7 would round to 13 but ends at
// 10. ReversedRange has its minimum above its maximum and still gives 1 for an input of 3. NaN
// compares false with both limits, so a plain std::clamp would let it through; the slider must
// keep its earlier 0 instead.
INSTANTIATE_TEST_SUITE_P(All, SliderClamping,
                         ::testing::Values(SliderCase{"Inside", 0, 1, false, 0.3f, 0.3f},
                                           SliderCase{"Below", 0.0001f, 1, false, -5, 0.0001f},
                                           SliderCase{"Above", 0, 1, false, 5, 1},
                                           SliderCase{"WholeRoundsUp", 0, 10, true, 2.6f, 3},
                                           SliderCase{"WholeRoundsDown", 0, 10, true, 2.4f, 2},
                                           SliderCase{"WholeAboveMax", 0, 10, true, 12.7f, 10},
                                           SliderCase{"ReversedRange", 1, 0, false, 3, 1},
                                           SliderCase{"NotANumberIgnored", 0, 1, false, NAN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The default range is 0 to 1. Of the calls below, three notify: 0.5, then 7 as 1, then the
// lowered maximum as 0.2.
TEST_F(UiTest, SliderNotifiesOnlyWhenTheValueChanges) {
    auto* s = Make<Slider>("s");
    std::vector<float> heard;
    s->valueChanged.Subscribe([&](float v) { heard.push_back(v); });
    s->SetValue(0.5f);
    s->SetValue(0.5f);     // same value: silent
    s->SetValue(7);        // clamps to 1: a change
    s->SetValue(3);        // clamps to 1 again: silent
    s->SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    // The comparison is with the stored value, not with the last one announced. The listener last
    // heard 1, yet setting 0.25 stays silent because the value is already 0.25.
    s->SetValue(0.25f);    // unchanged since the silent set
    s->SetMaxValue(0.2f);  // the range moves under the value: re-clamped and notified
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.2f}));
    // The value 0.2 now sits at the new maximum of 0.2, which is the full end of the range.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1.0f);
}

// ---- a whole interface from a scene file

const char* kOptionsScene = R"({"objects": [
  {"name": "Canvas", "components": [
      {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 2},
      {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Receiver", "components": [{"type": "UiReceiver"}]},
     {"name": "Panel", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
         {"type": "CanvasGroup", "alpha": 0.5}],
      "children": [
        {"name": "Music", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "anchoredPosition": [10, -10], "sizeDelta": [200, 30]},
            {"type": "Slider", "minValue": 0.0001, "maxValue": 1, "value": 5,
             "navigation": {"mode": 4, "selectOnDown": {"ref": "Canvas/Panel/Mode", "type": "Dropdown"}},
             "onValueChanged": [{"target": {"ref": "Canvas/Receiver", "type": "UiReceiver"}, "call": "OnFloat", "arg": "$value"}]}]},
        {"name": "Caption", "components": [{"type": "Text", "text": "?", "fontSize": 30, "alignment": 4}]},
        {"name": "Mode", "components": [
            {"type": "Dropdown", "options": ["Calm", "Standard", "Hard"], "value": 1,
             "captionText": {"ref": "Canvas/Panel/Caption"},
             "onValueChanged": [{"target": {"ref": "Canvas/Receiver", "type": "UiReceiver"}, "call": "OnInt", "arg": "$value"}]}]},
        {"name": "Invert", "components": [
            {"type": "Toggle", "isOn": false,
             "onValueChanged": [{"target": {"ref": "Canvas/Receiver", "type": "UiReceiver"}, "call": "OnBool", "arg": "$value"}]}]},
        {"name": "Continue", "components": [
            {"type": "Image", "color": [0, 0, 0, 1], "sprite": "ui/continue.png"},
            {"type": "Button", "onClick": [{"target": {"ref": "Canvas/Receiver", "type": "UiReceiver"}, "call": "Click"}]}]}
      ]}
   ]},
  {"name": "EventSystem", "components": [{"type": "EventSystem", "firstSelectedGameObject": {"ref": "Canvas/Panel/Continue"}}]}
]})";

// Loads kOptionsScene and looks up its controls. No frame is run here, so a test that needs the
// event system to have started calls Step() itself.
class UiSceneTest : public UiTest {
protected:
    UiSceneTest() {
        LoadSceneText("Options", kOptionsScene);
        // The results of Find are used at once, so these paths must match the object names in
        // kOptionsScene.
        receiver = Find("Canvas/Receiver")->GetComponent<UiReceiver>();
        music = Find("Canvas/Panel/Music")->GetComponent<Slider>();
        mode = Find("Canvas/Panel/Mode")->GetComponent<Dropdown>();
        caption = Find("Canvas/Panel/Caption")->GetComponent<Text>();
        invert = Find("Canvas/Panel/Invert")->GetComponent<Toggle>();
        button = Find("Canvas/Panel/Continue")->GetComponent<Button>();
    }
    // Borrowed pointers to components that belong to the scene. Once a test destroys an object, as
    // the destroyed-selection test does with the button, its pointer here must not be used again.
    UiReceiver* receiver;
    Slider* music;
    Dropdown* mode;
    Text* caption;
    Toggle* invert;
    Button* button;
};

// The calls come from the scene's onValueChanged lists, where "$value" stands for the control's
// new value. Each control is set once to something new and once to the same again, and only the
// first may reach the receiver.
TEST_F(UiSceneTest, ControlsPassTheirNewValueToEventListCalls) {
    EXPECT_FLOAT_EQ(music->value(), 1.0f);  // the file's 5 is clamped when the slider is created
    music->SetValue(0.5f);
    music->SetValue(0.5f);
    // The slider's minValue is 0.0001, so 0 arrives as 0.0001. The list checked next also has no
    // entry for the 5 clamped to 1 at loading, so that change was not announced.
    music->SetValue(0);
    EXPECT_EQ(receiver->floats, (std::vector<float>{0.5f, 0.0001f}));

    // The file starts the dropdown at 1, which makes 2 a real change.
    mode->SetValue(2);
    mode->SetValue(2);
    mode->SetValue(9);  // clamps to the last option: unchanged
    mode->SetValueWithoutNotify(0);
    EXPECT_EQ(receiver->ints, (std::vector<int>{2}));
    // The silent set left no entry in ints, but it still refreshed the caption.
    EXPECT_EQ(caption->text, "Calm");
    EXPECT_EQ(mode->selectedText(), "Calm");

    invert->SetIsOn(true);
    invert->SetIsOn(true);
    // Switches the toggle off again without a call, so no false follows the true in the list.
    invert->SetIsOnWithoutNotify(false);
    EXPECT_EQ(receiver->bools, (std::vector<bool>{true}));

    // This call has no "arg" in the file, and Click takes none.
    button->Press();
    EXPECT_EQ(receiver->clicks, 1);
}

TEST_F(UiSceneTest, DropdownShowsItsChoiceAndFollowsItsOptions) {
    EXPECT_EQ(caption->text, "Standard");  // refreshed when created
    std::vector<int> heard;
    mode->valueChanged.Subscribe([&](int v) { heard.push_back(v); });
    // A change from the file's 1 to 0, the first value heard.
    mode->SetValue(0);
    EXPECT_EQ(caption->text, "Calm");
    // The value was already 0, so clearing the options announces nothing. The selected text
    // becomes empty, as there is no option to name.
    mode->ClearOptions();
    EXPECT_EQ(mode->value(), 0);
    EXPECT_EQ(mode->selectedText(), "");
    mode->SetValue(1);  // no options: stays 0, silent
    mode->AddOptions({"A", "B"});
    // The same call as before the options were added, but now index 1 exists. It is heard as the
    // second and last entry, and the caption shows "B".
    mode->SetValue(1);
    EXPECT_EQ(caption->text, "B");
    EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

// Three presses are blocked, each for another reason: the group above, the button's own flag, and
// the disabled component. Each obstacle is lifted before the next one is set, so no press has two
// reasons to fail.
TEST_F(UiSceneTest, ButtonsOnlyClickWhenInteractable) {
    int coded = 0;
    button->clicked.Subscribe([&] { ++coded; });
    auto* panel = Find("Canvas/Panel")->GetComponent<CanvasGroup>();
    panel->interactable = false;
    button->Press();
    panel->interactable = true;
    button->interactable = false;
    button->Press();
    button->interactable = true;
    button->SetEnabled(false);
    button->Press();
    button->SetEnabled(true);
    // With nothing in the way, this one press must reach both kinds of listener: the scene's
    // onClick call and the subscriber in code.
    button->Press();
    EXPECT_EQ(receiver->clicks, 1);
    EXPECT_EQ(coded, 1);
}

TEST_F(UiSceneTest, ExplicitNavigationComesFromTheSceneFile) {
    // The file gives Music navigation mode 4, explicit links, with only selectOnDown filled in.
    // The direction left out gives null instead of a search by position.
    EXPECT_EQ(music->FindSelectableOnDown(), mode);
    EXPECT_EQ(music->FindSelectableOnUp(), nullptr);
    music->navigation.selectOnUp = button;
    EXPECT_EQ(music->FindSelectableOnUp(), button);
    // selectOnUp still points at the button, but in this mode the link is not used.
    music->navigation.mode = NavigationMode::Automatic;
    EXPECT_EQ(music->FindSelectableOnUp(), nullptr);  // by position now: nothing lies above the top control
}

TEST_F(UiSceneTest, LayoutFollowsTheScalerAndTheAnchors) {
    auto* canvas = Find("Canvas")->GetComponent<Canvas>();
    // 1920 × 1080 against 1280 × 720 is 1.5 both ways.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    // The canvas measures itself in units, not pixels: 1920 / 1.5 = 1280 and 1080 / 1.5 = 720. The
    // rectangles below are in these units too.
    EXPECT_EQ(canvas->size(), Vec2(1280, 720));
    auto* panel = Find("Canvas/Panel")->GetComponent<RectTransform>();
    // The anchors stretch the panel over the canvas, so its sizeDelta of -40 is taken off the
    // canvas size: 1280 - 40 = 1240 and 720 - 40 = 680. The loss is shared between opposite sides,
    // 20 each.
    EXPECT_EQ(panel->WorldRect(), (Rect{20, 20, 1240, 680}));
    // The panel's upper edge is at 20 + 680 = 700. Going 10 down puts the slider's top at 690, and
    // its height of 30 puts the lower edge at 660. Its left edge is at 20 + 10 = 30.
    auto* slider = Find("Canvas/Panel/Music")->GetComponent<RectTransform>();
    // Anchored to the panel's upper left corner, pivot upper left, 10 in and 10 down.
    EXPECT_EQ(slider->WorldRect(), (Rect{30, 660, 200, 30}));
    // Both anchors of Music are the same point, so its sizeDelta equals its whole size. On the
    // stretched panel the two would differ.
    slider->SetSize(Vec2(300, 40));
    EXPECT_EQ(slider->sizeDelta, Vec2(300, 40));
}

// ---- selection

TEST_F(UiSceneTest, SelectionMovesWithNotificationsAndClears) {
    EventSystem* es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    Step();  // the event system starts and selects its first object
    EXPECT_EQ(es->currentSelectedGameObject(), &button->gameObject());
    EXPECT_TRUE(button->hasSelection());

    std::vector<std::string> log;
    // The probes are added after the first selection, so the log begins empty. Both write to the
    // same log, which shows that the old object is told before the new one.
    auto* probeA = button->gameObject().AddComponent<SelectionProbe>();
    auto* probeB = music->gameObject().AddComponent<SelectionProbe>();
    probeA->log = probeB->log = &log;
    music->Select();
    EXPECT_EQ(log, (std::vector<std::string>{"deselect Continue", "select Music"}));
    EXPECT_FALSE(button->hasSelection());
    EXPECT_TRUE(music->hasSelection());
    music->Select();  // already selected: nothing
    // The size is still 2: selecting the selected object again sends neither a deselect nor a
    // select.
    EXPECT_EQ(log.size(), 2u);

    // Null is a valid argument and clears the selection. The old object is told, and no select
    // follows.
    es->SetSelectedGameObject(nullptr);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(music->hasSelection());
    EXPECT_EQ(log.back(), "deselect Music");
}

// The first Step selects the button through firstSelectedGameObject; without it there would be no
// selection to lose. The second lets Destroy take effect.
TEST_F(UiSceneTest, ADestroyedSelectionReadsAsNothing) {
    Step();
    Destroy(&button->gameObject());
    Step();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    // The system must still accept a new selection after losing the old object.
    music->Select();
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &music->gameObject());
}

// The outer call selects "a", whose handler at once tries to select "b" while that call is still
// running. The inner request must be dropped, so "a" stays selected.
TEST_F(UiTest, SelectingFromInsideASelectHandlerIsRefused) {
    class Grabby : public Behaviour, public ISelectHandler {
    public:
        GameObject* other = nullptr;
        void OnSelect(BaseEventData& data) override { data.eventSystem->SetSelectedGameObject(other); }
    };
    auto* es = Make<EventSystem>("es");
    auto* grabby = Make<Grabby>("a");
    grabby->other = CreateGameObject("b");
    es->SetSelectedGameObject(&grabby->gameObject());
    EXPECT_EQ(es->currentSelectedGameObject(), &grabby->gameObject());
    // The guard against nested calls must be released when the outer call ends, or no later
    // selection could get through.
    EXPECT_FALSE(es->alreadySelecting());
}

// Starts from UiTest rather than the scene fixture, whose file brings an event system of its own.
TEST_F(UiTest, TheFirstEnabledEventSystemIsCurrent) {
    EXPECT_EQ(EventSystem::current(), nullptr);
    auto* first = Make<EventSystem>("first");
    auto* second = Make<EventSystem>("second");
    EXPECT_EQ(EventSystem::current(), first);
    // Disabling is enough to hand over to the next enabled system; the object need not be
    // destroyed.
    first->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    // Takes effect without a frame, unlike Destroy. The first system still exists but is disabled,
    // so none is current.
    DestroyImmediate(&second->gameObject());
    EXPECT_EQ(EventSystem::current(), nullptr);
}

// ---- scaler

struct ScalerCase {
    const char* name;
    ScreenMatchMode mode;
    // 0 follows the width, 1 the height, and values between them blend the two. The Expand and
    // Shrink cases just pass 0.
    float match;
    Vec2 screen;
    float scale;
};

// Needs no engine fixture: the scaler is made on the stack and ScaleFor gets the screen size as an
// argument.
class Scaler : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(Scaler, ScalesTheReferenceToTheScreen) {
    const ScalerCase& c = GetParam();
    CanvasScaler s;
    s.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Against a 2000 × 2000 screen this reference gives the ratios 2 in width and 4 in height.
    // They differ on purpose, so that a mix-up of the axes shows in the result.
    s.referenceResolution = Vec2(1000, 500);
    s.screenMatchMode = c.mode;
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFor(c.screen), c.scale, 1e-5f);
}

// Halfway is the geometric mean, √(2 × 4) = √8 ≈ 2.83, and not the plain average 3. Expand takes
// the smaller ratio, 2, and Shrink the larger, 4. A screen of no size gives 1, a usable scale, and
// not 0.
INSTANTIATE_TEST_SUITE_P(All, Scaler,
                         ::testing::Values(ScalerCase{"Width", ScreenMatchMode::MatchWidthOrHeight, 0, {2000, 2000}, 2},
                                           ScalerCase{"Height", ScreenMatchMode::MatchWidthOrHeight, 1, {2000, 2000}, 4},
                                           ScalerCase{"HalfwayInLogSpace", ScreenMatchMode::MatchWidthOrHeight, 0.5f, {2000, 2000}, std::sqrt(8.0f)},
                                           ScalerCase{"Expand", ScreenMatchMode::Expand, 0, {2000, 2000}, 2},
                                           ScalerCase{"Shrink", ScreenMatchMode::Shrink, 0, {2000, 2000}, 4},
                                           ScalerCase{"EmptyScreen", ScreenMatchMode::MatchWidthOrHeight, 0, {0, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bad reference sits one level down, inside navigation. The problem must name both the outer
// field and the path that was not found.
TEST_F(UiTest, BrokenControlFieldsAreRefusedWithTheirName) {
    auto problems = scene_file::Check("bad.json", R"({"objects": [{"name": "S", "components": [
        {"type": "Slider", "navigation": {"mode": 4, "selectOnUp": {"ref": "Nowhere"}}}]}]})");
    // ASSERT rather than EXPECT, since the next lines read problems[0].
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems[0].find("navigation"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("Nowhere"), std::string::npos) << problems[0];
}

}  // namespace
