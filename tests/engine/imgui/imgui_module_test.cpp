// The immediate-mode interface without a render device: passes run each frame in order, and the input
// module's mouse, keys, fingers and gamepad drive the widgets.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/core/screen.h"
#include "engine/imgui/imgui_module.h"
#include "engine/register.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/standalone_input_module.h"
#include "tests/support/input_fixture.h"

using namespace engine;

namespace {

class ImGuiTest : public test::InputTest {
protected:
    ImGuiTest() {
        Screen::SetSize(400, 300);
        gui = engine_->AddModule(std::make_unique<ImGuiModule>());
    }
    // A window at the top left with one button of 100 × 40 pixels at (20, 40) from the top left.
    void AddButtonWindow() {
        gui->Add([this] {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(ImVec2(200, 150));
            ImGui::Begin("Menu", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
            ImGui::SetCursorPos(ImVec2(20, 40));
            if (ImGui::Button("Resume", ImVec2(100, 40))) ++clicks;
            ImGui::End();
        });
    }
    ImGuiModule* gui = nullptr;
    int clicks = 0;
};

TEST_F(ImGuiTest, PassesRunEachFrameInOrderAndCanBeRemovedFromInsideOne) {
    std::vector<std::string> ran;
    int second = 0;
    gui->Add([&] { ran.push_back("a"); });
    second = gui->Add([&] {
        ran.push_back("b");
        gui->Remove(second);
        gui->Add([&] { ran.push_back("c"); });  // first runs next frame
    });
    Step();
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "a", "c"}));
}

TEST_F(ImGuiTest, TheMouseClicksAButtonOnce) {
    AddButtonWindow();
    in().SetMousePosition(Vec2(70, 300 - 60));  // ours from the bottom: 60 from the top is inside the button
    Step();
    in().PressMouseButton(MouseButton::Left);
    Step();
    EXPECT_TRUE(gui->wantsMouse());
    EXPECT_EQ(clicks, 0);
    in().ReleaseMouseButton(MouseButton::Left);
    Step();
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(gui->lastTriangles(), 0);
    // Pressed outside and released over it: no click.
    in().SetMousePosition(Vec2(300, 50));
    Step();
    in().PressMouseButton(MouseButton::Left);
    Step();
    in().SetMousePosition(Vec2(70, 240));
    in().ReleaseMouseButton(MouseButton::Left);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImGuiTest, AFingerClicksWhenThereIsNoMouse) {
    AddButtonWindow();
    in().SetMousePresent(false);
    Step();  // the window is there before the finger lands
    in().TouchDown(0, Vec2(70, 240));
    Step();
    Step();
    in().TouchUp(0);
    Step();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImGuiTest, KeysAndAGamepadNavigateAndActivate) {
    AddButtonWindow();
    gui->Add([] { ImGui::SetWindowFocus("Menu"); });
    Step(1.0 / 60, 2);
    // Space activates the focused item once navigation has put it there.
    in().PressKey(Key::DownArrow);
    Step();
    in().ReleaseKey(Key::DownArrow);
    Step();
    in().PressKey(Key::Space);
    Step();
    in().ReleaseKey(Key::Space);
    Step(1.0 / 60, 2);
    EXPECT_EQ(clicks, 1);
    const int pad = in().ConnectGamepad("Pad");
    Step();
    in().PressGamepadButton(pad, GamepadButton::South);
    Step();
    in().ReleaseGamepadButton(pad, GamepadButton::South);
    Step(1.0 / 60, 2);
    EXPECT_EQ(clicks, 2);
}

}  // namespace

namespace {

// A window over a canvas button takes the mouse from it.
TEST_F(ImGuiTest, AWindowUnderThePointerKeepsItFromTheCanvasBelow) {
    RegisterEngineTypes();
    ui::SetScreenSize(Vec2(400, 300));
    GameObject* canvas = CreateGameObject("Canvas");
    canvas->AddComponent<ui::RectTransform>();
    canvas->AddComponent<ui::Canvas>();
    GameObject* go = CreateGameObject("Below", &canvas->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    rt->anchorMin = Vec2(0), rt->anchorMax = Vec2(1), rt->sizeDelta = Vec2(0);
    go->AddComponent<ui::Image>();
    int below = 0;
    go->AddComponent<ui::Button>()->clicked.Subscribe([&] { ++below; });
    GameObject* es = CreateGameObject("EventSystem");
    es->AddComponent<ui::EventSystem>();
    es->AddComponent<ui::StandaloneInputModule>();
    AddButtonWindow();
    auto click = [&](Vec2 p) {
        in().SetMousePosition(p);
        Step();
        in().PressMouseButton(MouseButton::Left);
        Step();
        in().ReleaseMouseButton(MouseButton::Left);
        Step(1.0 / 60, 2);
    };
    click(Vec2(70, 240));  // on the window's button
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 0);
    click(Vec2(350, 50));  // outside the window: the canvas has it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(below, 1);
    ui::SetScreenSize(Vec2(1920, 1080));  // as other tests expect it
}

}  // namespace
