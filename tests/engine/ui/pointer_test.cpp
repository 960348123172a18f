// The pointer on interface elements: enter and exit along the hierarchy, press, release and click with
// the mouse and with a finger, what catches the pointer, and the colour states of controls.
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_mask.h"
#include "tests/engine/ui/ui_input_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UiInputTest = test::UiInputTest;

// Writes every pointer event its object hears into a shared log.
class PointerProbe : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData& d) override { Add("click" + std::string(d.pointerId < 0 ? "" : " finger")); }

private:
    void Add(const std::string& what) { log->push_back(what + " " + gameObject().name()); }
};

class PointerTest : public test::UiInputTest {
protected:
    PointerTest() {
        in().SetMousePosition(Vec2(790, 590));  // over nothing
        panel = Box("Panel", 100, 100, 400, 200);
        a = Box("A", 20, 20, 100, 100, panel);
        b = Box("B", 200, 20, 100, 100, panel);
        for (GameObject* go : {panel, a, b}) go->AddComponent<PointerProbe>()->log = &log;
        Step();
    }
    void MoveTo(Vec2 p) {
        in().SetMousePosition(p);
        Step();
    }
    void Click() {
        in().PressMouseButton(MouseButton::Left);
        Step();
        in().ReleaseMouseButton(MouseButton::Left);
        Step();
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    GameObject *panel = nullptr, *a = nullptr, *b = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(PointerTest, EnterAndExitStopAtTheSharedParent) {
    MoveTo({150, 150});  // over A, inside the panel
    EXPECT_EQ(Take(), (Log{"enter A", "enter Panel"}));
    MoveTo({350, 150});  // A to B: the panel hears nothing
    EXPECT_EQ(Take(), (Log{"exit A", "enter B"}));
    MoveTo({250, 250});  // the panel's own area
    EXPECT_EQ(Take(), (Log{"exit B"}));
    MoveTo({700, 500});
    EXPECT_EQ(Take(), (Log{"exit Panel"}));
}

TEST_F(PointerTest, AClickNeedsThePressAndTheReleaseOverTheSameObject) {
    MoveTo({150, 150});
    Take();
    Click();
    // The nearest down handler takes the press; its click follows the release over it.
    EXPECT_EQ(Take(), (Log{"down A", "up A", "click A"}));
    in().PressMouseButton(MouseButton::Left);
    Step();
    MoveTo({350, 150});
    in().ReleaseMouseButton(MouseButton::Left);
    Step();
    EXPECT_EQ(Take(), (Log{"down A", "exit A", "enter B", "up A"}));
}

TEST_F(PointerTest, AFingerEntersPressesClicksAndLeaves) {
    in().TouchDown(0, {350, 150});
    Step();
    EXPECT_EQ(Take(), (Log{"enter B", "enter Panel", "down B"}));
    in().TouchMove(0, {352, 151});
    Step();
    in().TouchUp(0);
    Step();
    EXPECT_EQ(Take(), (Log{"up B", "click finger B", "exit B", "exit Panel"}));
    // Two fingers at once are two pointers.
    in().TouchDown(0, {150, 150});
    in().TouchDown(1, {350, 150});
    Step();
    EXPECT_EQ(Take(), (Log{"enter A", "enter Panel", "down A", "enter B", "enter Panel", "down B"}));
    EXPECT_TRUE(events->IsPointerOverGameObject(1));
    EXPECT_FALSE(events->IsPointerOverGameObject(2));
}

TEST_F(PointerTest, WhatCatchesThePointer) {
    std::vector<RaycastResult> hits;
    RaycastAll({150, 150}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, a);  // drawn later, on top
    EXPECT_EQ(hits[1].gameObject, panel);
    a->GetComponent<Image>()->raycastTarget = false;
    RaycastAll({150, 150}, hits);
    ASSERT_EQ(hits.size(), 1u);
    // A group that lets the pointer through lets it through for the whole subtree.
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    RaycastAll({150, 150}, hits);
    EXPECT_TRUE(hits.empty());
    group->blocksRaycasts = true;
    // Outside a mask nothing below it is hit; a scaled object is hit where it is drawn.
    a->GetComponent<Image>()->raycastTarget = true;
    panel->AddComponent<RectMask2D>();
    a->GetComponent<RectTransform>()->anchoredPosition = Vec2(-50, 20);  // half outside the panel
    RaycastAll({60, 150}, hits);
    EXPECT_TRUE(hits.empty());
    RaycastAll({120, 150}, hits);
    EXPECT_EQ(hits.size(), 2u);
    RaycastAll({450, 150}, hits);
    ASSERT_EQ(hits.size(), 1u);
    b->transform().SetLocalScale(Vec3(2, 2, 1));  // about its pivot, the lower left corner: now 200 wide
    RaycastAll({450, 150}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, b);
    // A canvas with a higher sorting order is on top.
    GameObject* top = CreateGameObject("Top");
    top->AddComponent<RectTransform>();
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Box("Cover", 0, 0, 800, 600, top);
    RaycastAll({450, 150}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name(), "Cover");
}

TEST_F(PointerTest, PressingWhatCannotBeSelectedClearsTheSelection) {
    Button* button = ButtonAt("Button", 600, 400);
    Step();
    MoveTo({650, 420});
    Click();
    EXPECT_EQ(SelectedName(), "Button");  // a press selects a control
    MoveTo({150, 150});
    Click();
    EXPECT_EQ(SelectedName(), "nothing");
    button->navigation.mode = NavigationMode::None;
    MoveTo({650, 420});
    Click();
    EXPECT_EQ(SelectedName(), "nothing");  // unreachable by navigation: not selected by a press either
}

struct TintCase {
    const char* what;
    bool hover, press, select, groupOff;
    Color expected;
};
void PrintTo(const TintCase& c, std::ostream* os) { *os << c.what; }
class ControlTint : public test::UiInputTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ControlTint, ShowsTheStateAfterItsFade) {
    const TintCase& c = GetParam();
    Button* button = ButtonAt("Button", 100, 100);
    button->colors.highlightedColor = Color(1, 0, 0, 1);
    button->colors.pressedColor = Color(0, 1, 0, 1);
    button->colors.selectedColor = Color(0, 0, 1, 1);
    button->colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    button->colors.fadeDuration = 0.2f;
    auto* image = button->GetComponent<Image>();
    in().SetMousePosition(Vec2(700, 500));
    Step();
    EXPECT_EQ(image->tint(), Color::White());
    if (c.hover) in().SetMousePosition(Vec2(150, 120));
    if (c.press) in().PressMouseButton(MouseButton::Left);
    if (c.select) button->Select();
    if (c.groupOff) canvas->AddComponent<CanvasGroup>()->interactable = false;
    Step(0);  // the changes are seen at one moment
    Step(0.1);
    // Halfway through the fade, then there.
    const Color half = math::Lerp(Color::White(), c.expected, 0.5f);
    if (c.expected != Color::White()) {
        EXPECT_NE(image->tint(), c.expected) << c.what;
    }
    EXPECT_NEAR(image->tint().g, half.g, 0.06f) << c.what;
    Step(0.15);
    EXPECT_EQ(image->tint(), c.expected) << c.what;
    EXPECT_EQ(image->drawnColor().a, c.expected.a) << c.what;
    EXPECT_EQ(image->color, Color::White()) << c.what;  // the graphic's own colour is untouched
}

INSTANTIATE_TEST_SUITE_P(States, ControlTint, ::testing::Values(
    TintCase{"normal", false, false, false, false, Color::White()},
    TintCase{"hovered", true, false, false, false, Color(1, 0, 0, 1)},
    TintCase{"pressed", true, true, false, false, Color(0, 1, 0, 1)},
    TintCase{"selected", false, false, true, false, Color(0, 0, 1, 1)},
    TintCase{"selected beats hovered", true, false, true, false, Color(0, 0, 1, 1)},
    TintCase{"group not interactable", true, false, true, true, Color(0.5f, 0.5f, 0.5f, 0.5f)}));

// The calls an event trigger's lists make.
class TriggerTarget : public Behaviour {
public:
    std::vector<std::string> heard;
    void Enter() { heard.push_back("enter"); }
    void Exit() { heard.push_back("exit"); }
    void Clicked() { heard.push_back("click"); }
    static void Describe(TypeBuilder<TriggerTarget>& t) {
        ENGINE_METHOD(t, Enter);
        ENGINE_METHOD(t, Exit);
        ENGINE_METHOD(t, Clicked);
    }
};

TEST_F(UiInputTest, EventTriggersCallWhatTheSceneBinds) {
    ENGINE_REGISTER(TriggerTarget);
    GameObject* box = Box("Box", 0, 0, 100, 100);
    auto* trigger = box->AddComponent<EventTrigger>();
    auto* target = CreateGameObject("Target")->AddComponent<TriggerTarget>();
    trigger->pointerEnter.Add(target->id(), "Enter");
    trigger->pointerExit.Add(target->id(), "Exit");
    trigger->pointerClick.Add(target->id(), "Clicked");
    in().SetMousePosition(Vec2(50, 50));
    Step();
    EXPECT_TRUE(events->IsPointerOverGameObject());
    in().PressMouseButton(MouseButton::Left);
    Step();
    in().ReleaseMouseButton(MouseButton::Left);
    Step();
    in().SetMousePosition(Vec2(500, 500));
    Step();
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(target->heard, (std::vector<std::string>{"enter", "click", "exit"}));
}

}  // namespace
