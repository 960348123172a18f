// Interface tests driven like a player: an overlay canvas of 800 × 600 units on an 800 × 600 screen, an
// event system with its input module, and the interface player (1) on the keyboard.
#pragma once

#include <string>
#include <vector>

#include "engine/register.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/standalone_input_module.h"
#include "tests/support/input_fixture.h"

namespace test {

class UiInputTest : public InputTest {
protected:
    UiInputTest() {
        engine::RegisterEngineTypes();
        engine::ui::SetScreenSize(engine::Vec2(800, 600));
        canvas = engine::CreateGameObject("Canvas");
        canvas->AddComponent<engine::ui::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        engine::GameObject* es = engine::CreateGameObject("EventSystem");
        events = es->AddComponent<engine::ui::EventSystem>();
        inputModule = es->AddComponent<engine::ui::StandaloneInputModule>();
        engine::InputPlayer& ui = player(1);
        ui.AddController(mapping().keyboard(), false);
        ui.LoadMap(engine::ControllerType::Keyboard, 0, 2, 2);
        ui.SetActive(true);
    }
    ~UiInputTest() override { engine::ui::SetScreenSize(engine::Vec2(1920, 1080)); }  // as other tests expect it

    // A rectangle of the given size whose lower-left corner is at (x, y) in its parent (the canvas by
    // default), with a white image that catches the pointer.
    engine::GameObject* Box(const std::string& name, float x, float y, float w, float h, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::CreateGameObject(name, &(parent ? parent : canvas)->transform());
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->anchorMin = rt->anchorMax = engine::Vec2(0, 0);
        rt->pivot = engine::Vec2(0, 0);
        rt->anchoredPosition = engine::Vec2(x, y);
        rt->sizeDelta = engine::Vec2(w, h);
        go->AddComponent<engine::ui::Image>();
        return go;
    }
    engine::ui::Button* ButtonAt(const std::string& name, float x, float y, float w = 100, float h = 40) {
        engine::GameObject* go = Box(name, x, y, w, h);
        auto* b = go->AddComponent<engine::ui::Button>();
        b->targetGraphic = go->GetComponent<engine::ui::Image>();
        return b;
    }
    // A key tapped: down in one frame, up in the next.
    void Tap(engine::Key key) {
        in().PressKey(key);
        Step();
        in().ReleaseKey(key);
        Step();
    }
    std::string SelectedName() const {
        engine::GameObject* s = events->currentSelectedGameObject();
        return s ? s->name() : "nothing";
    }

    engine::GameObject* canvas = nullptr;
    engine::ui::EventSystem* events = nullptr;
    engine::ui::StandaloneInputModule* inputModule = nullptr;
};

}  // namespace test
