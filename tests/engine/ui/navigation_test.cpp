// Moving the selection with the interface player's actions: by screen position, along one axis, by
// explicit neighbours; holding a direction repeats; submit and cancel reach the selection.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_input_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UiInputTest = test::UiInputTest;

// A 3 × 3 grid of buttons B<row><column>, row 0 at the top.
class GridTest : public test::UiInputTest {
protected:
    GridTest() {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid[r][c] = ButtonAt("B" + std::to_string(r) + std::to_string(c), 100.0f + 150.0f * float(c), 400.0f - 100.0f * float(r));
        Step();
    }
    Button* grid[3][3] = {};
};

struct NavMoveCase {
    const char* from;
    Key key;
    const char* to;
};
void PrintTo(const NavMoveCase& c, std::ostream* os) { *os << c.from << " " << KeyName(c.key) << " " << c.to; }
class AutomaticNavigation : public GridTest, public ::testing::WithParamInterface<NavMoveCase> {};

TEST_P(AutomaticNavigation, GoesToTheNearestControlThatWay) {
    Find(GetParam().from)->GetComponent<Button>()->Select();
    Tap(GetParam().key);
    EXPECT_EQ(SelectedName(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Grid, AutomaticNavigation, ::testing::Values(
    NavMoveCase{"B11", Key::RightArrow, "B12"}, NavMoveCase{"B11", Key::LeftArrow, "B10"},
    NavMoveCase{"B11", Key::UpArrow, "B01"}, NavMoveCase{"B11", Key::DownArrow, "B21"},
    NavMoveCase{"B11", Key::D, "B12"},                                          // the second binding
    NavMoveCase{"B12", Key::RightArrow, "B12"}, NavMoveCase{"B00", Key::UpArrow, "B00"},  // nothing further: stays
    NavMoveCase{"B20", Key::UpArrow, "B10"}));

TEST_F(GridTest, ModesLimitTheAxesAndExplicitNeighboursWin) {
    Button* centre = grid[1][1];
    centre->navigation.mode = NavigationMode::Horizontal;
    EXPECT_EQ(centre->FindSelectableOnUp(), nullptr);
    EXPECT_EQ(centre->FindSelectableOnRight(), grid[1][2]);
    centre->navigation.mode = NavigationMode::Vertical;
    EXPECT_EQ(centre->FindSelectableOnRight(), nullptr);
    EXPECT_EQ(centre->FindSelectableOnDown(), grid[2][1]);
    centre->navigation.mode = NavigationMode::Explicit;
    centre->navigation.selectOnRight = grid[2][0];
    EXPECT_EQ(centre->FindSelectableOnRight(), grid[2][0]);
    EXPECT_EQ(centre->FindSelectableOnLeft(), nullptr);
    // Automatic skips controls that cannot be used or reached, and finds the next best.
    centre->navigation.mode = NavigationMode::Automatic;
    grid[1][2]->interactable = false;
    EXPECT_EQ(centre->FindSelectableOnRight(), grid[0][2]);
    grid[0][2]->navigation.mode = NavigationMode::None;
    EXPECT_EQ(centre->FindSelectableOnRight(), grid[2][2]);
    grid[2][2]->gameObject().SetActive(false);
    EXPECT_EQ(centre->FindSelectableOnRight(), nullptr);
}

TEST_F(GridTest, NothingMovesWhileThePlayerIsOffOrNothingIsSelected) {
    Tap(Key::RightArrow);
    EXPECT_EQ(SelectedName(), "nothing");
    grid[0][0]->Select();
    player(1).SetActive(false);
    Tap(Key::RightArrow);
    EXPECT_EQ(SelectedName(), "B00");
    player(1).SetActive(true);
    Tap(Key::RightArrow);
    EXPECT_EQ(SelectedName(), "B01");
}

TEST_F(UiInputTest, HoldingADirectionRepeatsAfterTheDelayThenAtTheRate) {
    for (int i = 0; i < 10; ++i) ButtonAt("C" + std::to_string(i), 100, 560.0f - 50.0f * float(i), 100, 40);
    Step();
    Find("C0")->GetComponent<Button>()->Select();
    const double dt = 1.0 / 64;  // exact sums: the repeat times fall on known frames
    in().PressKey(Key::DownArrow);
    Step(dt);
    EXPECT_EQ(SelectedName(), "C1");
    Step(dt, 31);  // up to 31/64 s: within the repeat delay
    EXPECT_EQ(SelectedName(), "C1");
    Step(dt);  // 0.5 s
    EXPECT_EQ(SelectedName(), "C2");
    // Then one every tenth of a second, on the first frame at or past it: frames 39, 46, 53, 60.
    Step(dt, 32);
    EXPECT_EQ(SelectedName(), "C6");
    in().ReleaseKey(Key::DownArrow);
    Step(dt);
    in().PressKey(Key::DownArrow);  // a fresh press moves at once
    Step(dt);
    EXPECT_EQ(SelectedName(), "C7");
}

// Hears cancel on its object.
class CancelProbe : public Behaviour, public ICancelHandler {
public:
    int cancels = 0;
    void OnCancel(BaseEventData&) override { ++cancels; }
};

TEST_F(GridTest, SubmitPressesAndCancelReachesTheSelection) {
    int clicks = 0;
    grid[1][1]->clicked.Subscribe([&] { ++clicks; });
    auto* probe = grid[1][1]->gameObject().AddComponent<CancelProbe>();
    grid[1][1]->Select();
    Tap(Key::Return);
    Tap(Key::Space);
    Tap(Key::Escape);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(probe->cancels, 1);
    grid[1][1]->interactable = false;
    Tap(Key::Return);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
