// The immediate-mode interface drawn offscreen over the scene: shapes land on their pixels (ImGui counts
// from the top), clip rectangles cut them, and text shows through the font atlas; on GL and on GLES.
#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/imgui/imgui_module.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "tests/support/render_fixture.h"

using namespace engine;

namespace {

class ImGuiDrawTest : public test::RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    ImGuiDrawTest() : RenderTest(96, 64, GetParam()) {}
    void SetUp() override {
        RenderTest::SetUp();
        gui = engine_->AddModule(std::make_unique<ImGuiModule>());
        auto* cam = CreateGameObject("Cam")->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(0, 0, 1, 1);
    }
    ImGuiModule* gui = nullptr;
};

TEST_P(ImGuiDrawTest, ShapesAndTextDrawOverTheSceneWhereImGuiPutsThem) {
    gui->Add([] {
        ImDrawList* d = ImGui::GetForegroundDrawList();
        d->AddRectFilled(ImVec2(10, 5), ImVec2(30, 15), IM_COL32(255, 0, 0, 255));   // 10..30 across, 5..15 down
        d->PushClipRect(ImVec2(50, 0), ImVec2(60, 64));
        d->AddRectFilled(ImVec2(40, 30), ImVec2(90, 40), IM_COL32(0, 255, 0, 255));  // only 50..60 survives
        d->PopClipRect();
        d->AddText(ImGui::GetFont(), 24, ImVec2(2, 40), IM_COL32(255, 255, 255, 255), "W");
    });
    Frame();
    EXPECT_EQ(Pixel(20, 64 - 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(20, 64 - 20), (Color32{0, 0, 255, 255}));  // below the rectangle: the camera's colour
    EXPECT_EQ(Pixel(5, 64 - 10), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(55, 64 - 35), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(45, 64 - 35), (Color32{0, 0, 255, 255}));   // clipped
    EXPECT_EQ(Pixel(70, 64 - 35), (Color32{0, 0, 255, 255}));
    int lit = 0;  // the glyph: white pixels over the blue
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (Pixel(x, y).r > 128 && Pixel(x, y).g > 128) ++lit;
    EXPECT_GT(lit, 10);
    EXPECT_LT(lit, 24 * 24 / 2);
}

TEST_P(ImGuiDrawTest, AWindowWithAButtonDrawsAndNothingIsDrawnWithoutPasses) {
    Frame();
    EXPECT_EQ(Centre(), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(gui->lastTriangles(), 0);
    gui->Add([] {
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(96, 64));
        ImGui::Begin("Pause", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::Button("Resume", ImVec2(80, 30));
        ImGui::End();
    });
    Frame();
    EXPECT_GT(gui->lastTriangles(), 2);
    EXPECT_NE(Centre(), (Color32{0, 0, 255, 255}));  // the window's background covers the scene
}

INSTANTIATE_TEST_SUITE_P(Devices, ImGuiDrawTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Gles" : "Gl"); });

}  // namespace
