// Scroll views (positions, scroll bars, dragging with inertia, the elastic and clamped ends, the wheel,
// buttons inside) and the scroll-snap panel view (go to a panel, its notification, swipes, arrows,
// removing panels).
#include <gtest/gtest.h>

#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/scrollbar.h"
#include "tests/engine/ui/ui_input_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 300 × 300 viewport at the screen's lower left showing the top of a 300 × 1200 content.
class ScrollTest : public test::UiInputTest {
protected:
    ScrollTest() {
        GameObject* view = Box("View", 0, 0, 300, 300);
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = Box("Content", 0, 0, 300, 1200, view);
        content = c->GetComponent<RectTransform>();
        content->anchorMin = content->anchorMax = Vec2(0, 1);
        content->pivot = Vec2(0, 1);
        scroll->content = content;
        scroll->horizontal = false;
        in().SetMousePosition(Vec2(150, 150));
        Step();
    }
    float y() const { return content->anchoredPosition.y; }
    // A drag of the mouse by step pixels per frame, then released (with or without a pause first).
    void Drag(Vec2 from, Vec2 step, int frames, bool pauseBeforeRelease = false) {
        in().SetMousePosition(from);
        Step();
        in().PressMouseButton(MouseButton::Left);
        Step();
        for (int i = 0; i < frames; ++i) {
            in().MoveMouse(step);
            Step();
        }
        if (pauseBeforeRelease) Step(1.0 / 60, 30);
        in().ReleaseMouseButton(MouseButton::Left);
        Step();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

struct PositionCase {
    float normalized, contentY;
};
class ScrollPosition : public ScrollTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ScrollPosition, NormalisedPositionsPlaceTheContent) {
    scroll->SetVerticalNormalizedPosition(GetParam().normalized);
    EXPECT_NEAR(y(), GetParam().contentY, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), GetParam().normalized, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollPosition, ::testing::Values(
    PositionCase{1, 0}, PositionCase{0, 900}, PositionCase{0.5f, 450}, PositionCase{0.25f, 675},
    PositionCase{1.05f, -45}));  // past the top is allowed (the elastic end pulls it back)

TEST_F(ScrollTest, TheScrollBarFollowsTheViewAndDrivesIt) {
    GameObject* track = Box("Track", 300, 0, 20, 300);
    GameObject* handle = Box("Handle", 0, 0, 0, 0, track);
    auto* bar = track->AddComponent<Scrollbar>();
    bar->direction = ScrollbarDirection::BottomToTop;
    bar->handleRect = handle->GetComponent<RectTransform>();
    scroll->verticalScrollbar = bar;
    scroll->SetEnabled(false);
    scroll->SetEnabled(true);  // takes the bar up
    Step();
    EXPECT_FLOAT_EQ(bar->size(), 0.25f);  // a quarter of the content shows
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    EXPECT_FLOAT_EQ(handle->GetComponent<RectTransform>()->anchorMin.y, 0.75f);
    bar->SetValue(0.5f);
    EXPECT_FLOAT_EQ(y(), 450);
    scroll->SetVerticalNormalizedPosition(0);
    Step();
    EXPECT_FLOAT_EQ(bar->value(), 0);
    // Dragging the handle: from its centre (310, 37.5) up by the free length moves it to the top.
    Drag({310, 37.5f}, {0, 22.5f}, 10);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4f);
    EXPECT_NEAR(y(), 0, 0.1f);
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDown) {
    Drag({150, 100}, {0, 20}, 6);
    const float atRelease = y();
    // The content followed the pointer from where the drag began (past the 10 px threshold).
    EXPECT_GT(atRelease, 95);
    EXPECT_LT(atRelease, 125);
    Step();
    const float next = y();
    EXPECT_GT(next, atRelease + 5);  // still moving, at about the pointer's speed
    Step(1.0 / 60, 30);
    const float later = y();
    Step();
    EXPECT_LT(y() - later, next - atRelease);  // slower
    Step(1.0 / 60, 600);
    const float stopped = y();
    Step();
    EXPECT_EQ(y(), stopped);
    EXPECT_EQ(scroll->velocity(), Vec2(0));

    // Without inertia it stops where it is let go; a pause before letting go leaves no speed either.
    scroll->inertia = false;
    Drag({150, 100}, {0, 10}, 5);
    const float still = y();
    Step(1.0 / 60, 10);
    EXPECT_EQ(y(), still);
    scroll->inertia = true;
    Drag({150, 100}, {0, 10}, 5, true);
    const float paused = y();
    Step(1.0 / 60, 10);
    EXPECT_NEAR(y(), paused, 0.5f);
}

TEST_F(ScrollTest, TheEndsStretchAndSpringBackOrHold) {
    // Pulled down past the top: the content gives less than the pointer, then springs back.
    Drag({150, 250}, {0, -20}, 10);
    EXPECT_LT(y(), -10);
    EXPECT_GT(y(), -200);  // a 200 pull shows less
    Step(1.0 / 60, 120);
    EXPECT_NEAR(y(), 0, 0.01f);
    // Set past the bottom end: back to it.
    scroll->SetVerticalNormalizedPosition(-0.1f);
    Step(1.0 / 60, 120);
    EXPECT_NEAR(y(), 900, 0.01f);
    // Clamped never passes the end.
    scroll->movementType = MovementType::Clamped;
    Drag({150, 50}, {0, 30}, 10);
    EXPECT_FLOAT_EQ(y(), 900);
}

TEST_F(ScrollTest, TheWheelScrolls) {
    scroll->scrollSensitivity = 30;
    in().Scroll(Vec2(0, -2));  // towards the user: further down the content
    Step();
    EXPECT_FLOAT_EQ(y(), 60);
    in().Scroll(Vec2(0, 1));
    Step();
    EXPECT_FLOAT_EQ(y(), 30);
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsWithoutClickingIt) {
    auto* item = Box("Item", 50, 1100, 200, 80, &content->gameObject());
    item->GetComponent<RectTransform>()->anchoredPosition = Vec2(50, 1100);
    auto* button = item->AddComponent<Button>();
    int clicks = 0;
    button->clicked.Subscribe([&] { ++clicks; });
    Step();
    Drag({150, 240}, {0, 5}, 8);  // 40 px: past the 10 px threshold
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(y(), 30);
    Step(1.0 / 60, 300);
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    Drag({150, 240}, {0, 1}, 3);  // a small wobble is still a click
    EXPECT_EQ(clicks, 1);
}

// ---- the scroll-snap panel view: a 400 × 300 view of five panels

class SnapTest : public test::UiInputTest {
protected:
    SnapTest() {
        GameObject* view = Box("View", 0, 0, 400, 300);
        snap = view->AddComponent<ScrollSnap>();
        GameObject* c = Box("Content", 0, 0, 400, 300, view);
        c->GetComponent<Image>()->raycastTarget = false;
        for (int i = 0; i < 5; ++i) Box("Panel" + std::to_string(i), 0, 0, 10, 10, c)->GetComponent<Image>()->raycastTarget = false;
        content = c->GetComponent<RectTransform>();
        snap->content = content;
        snap->panelChanged.Subscribe([this](int i) { heard.push_back(i); });
        Step();
    }
    float x() const { return content->anchoredPosition.x; }
    void Swipe(Vec2 from, float stepX, int frames) {
        in().TouchDown(0, from);
        Step();
        Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p.x += stepX;
            in().TouchMove(0, p);
            Step();
        }
        in().TouchUp(0);
        Step();
    }
    ScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> heard;
};

TEST_F(SnapTest, PanelsLieSideBySideAndGoToGlidesThereWithOneNotification) {
    EXPECT_EQ(snap->panelCount(), 5);
    EXPECT_EQ(Find("View/Content/Panel2")->GetComponent<RectTransform>()->WorldRect(), (Rect{800, 0, 400, 300}));
    snap->GoToPanel(3);
    EXPECT_EQ(heard, (std::vector<int>{3}));
    EXPECT_EQ(snap->currentPanel(), 3);
    Step();
    EXPECT_LT(x(), 0);
    EXPECT_GT(x(), -1200);
    Step(1.0 / 60, 90);
    EXPECT_EQ(x(), -1200);
    snap->GoToPanel(3);
    snap->GoToPanel(9);  // clamped to the last panel
    snap->NextPanel();   // nothing further
    snap->PreviousPanel();
    EXPECT_EQ(heard, (std::vector<int>{3, 4, 3}));
}

TEST_F(SnapTest, RemovingPanelsFromTheEnd) {
    snap->GoToPanel(4);
    heard.clear();
    snap->RemovePanel(4);  // the current one: the view falls back to the one before
    Step();
    EXPECT_EQ(snap->panelCount(), 4);
    EXPECT_EQ(snap->currentPanel(), 3);
    EXPECT_EQ(heard, (std::vector<int>{3}));
    snap->RemovePanel(3);
    snap->RemovePanel(2);
    snap->RemovePanel(1);
    snap->RemovePanel(7);  // not there: nothing happens
    Step(1.0 / 60, 90);
    EXPECT_EQ(snap->panelCount(), 1);
    EXPECT_EQ(snap->currentPanel(), 0);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(heard, (std::vector<int>{3, 2, 1, 0}));
}

struct SwipeCase {
    const char* what;
    float stepX;
    int frames;
    int panel;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.what; }
class Swipes : public SnapTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, SettleOnAPanel) {
    snap->GoToPanel(1);
    Step(1.0 / 60, 90);
    heard.clear();
    Swipe({300, 150}, GetParam().stepX, GetParam().frames);
    Step(1.0 / 60, 90);
    EXPECT_EQ(snap->currentPanel(), GetParam().panel);
    EXPECT_EQ(x(), -400.0f * float(GetParam().panel));
    EXPECT_EQ(heard.size(), GetParam().panel == 1 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Swipes, ::testing::Values(
    SwipeCase{"quick to the left: next", -15, 3, 2},
    SwipeCase{"quick to the right: previous", 15, 3, 0},
    SwipeCase{"slow and short: back", -1, 60, 1},
    SwipeCase{"slow past half a panel: the nearest", -4, 60, 2}));

TEST_F(SnapTest, SwipesDoNothingWhenSwitchedOffAndTheArrowsStep) {
    snap->SetUseSwipeGestures(false);
    Swipe({300, 150}, -30, 5);
    Step(1.0 / 60, 60);
    EXPECT_EQ(snap->currentPanel(), 0);
    EXPECT_EQ(x(), 0);
    Button* next = ButtonAt("Next", 600, 100);
    snap->nextButton = next;
    snap->SetEnabled(false);
    snap->SetEnabled(true);
    next->Press();
    next->Press();
    EXPECT_EQ(snap->currentPanel(), 2);
}

}  // namespace
