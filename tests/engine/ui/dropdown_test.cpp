// The drop-down's list: opened by a press or submit, one item per option from the template, chosen by
// navigation or the pointer; cancel or a press elsewhere closes it unchanged.
#include <gtest/gtest.h>

#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_input_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace engine::ui;

namespace {

class DropdownTest : public test::UiInputTest {
protected:
    DropdownTest() {
        GameObject* go = Box("Mode", 300, 400, 200, 40);
        dropdown = go->AddComponent<Dropdown>();
        dropdown->targetGraphic = go->GetComponent<Image>();
        dropdown->options = {"Calm", "Standard", "Hard"};
        // The template: a list below the drop-down holding one item of 200 × 30 at its top.
        GameObject* list = Box("Template", 0, -100, 200, 100, go);
        GameObject* item = Box("Item", 0, 70, 200, 30, list);
        item->AddComponent<Toggle>()->targetGraphic = item->GetComponent<Image>();
        GameObject* label = CreateGameObject("Label", &item->transform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>();
        list->SetActive(false);
        dropdown->listTemplate = list->GetComponent<RectTransform>();
        dropdown->valueChanged.Subscribe([this](int v) { heard.push_back(v); });
        in().SetMousePosition(Vec2(790, 10));
        Step();
    }
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        std::vector<Text*> texts;
        if (GameObject* l = dropdown->list()) l->GetComponentsInChildren(texts);
        for (Text* t : texts) out.push_back(t->text);
        return out;
    }
    void ClickAt(Vec2 p) {
        in().SetMousePosition(p);
        Step();
        in().PressMouseButton(MouseButton::Left);
        Step();
        in().ReleaseMouseButton(MouseButton::Left);
        Step();
    }
    Dropdown* dropdown = nullptr;
    std::vector<int> heard;
};

TEST_F(DropdownTest, SubmitOpensTheListAndNavigationChoosesAnItem) {
    dropdown->SetValueWithoutNotify(1);
    dropdown->Select();
    Tap(Key::Return);
    ASSERT_TRUE(dropdown->expanded());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Calm", "Standard", "Hard"}));
    EXPECT_EQ(SelectedName(), "Item 1: Standard");  // the chosen one is selected
    Tap(Key::DownArrow);
    EXPECT_EQ(SelectedName(), "Item 2: Hard");
    Tap(Key::DownArrow);  // the last item: nothing further
    EXPECT_EQ(SelectedName(), "Item 2: Hard");
    Tap(Key::Return);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    EXPECT_EQ(SelectedName(), "Mode");
    EXPECT_EQ(Find("Canvas/Mode/Template (open)"), nullptr);  // the copy is gone
}

TEST_F(DropdownTest, CancelClosesItUnchanged) {
    dropdown->Select();
    Tap(Key::Return);
    Tap(Key::DownArrow);
    Tap(Key::Escape);
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(SelectedName(), "Mode");
}

TEST_F(DropdownTest, ThePointerOpensPicksAndClosesByPressingElsewhere) {
    ClickAt({400, 420});
    ASSERT_TRUE(dropdown->expanded());
    // Items from the top of the list (at 300..400 on screen): 370..400, 340..370, 310..340.
    ClickAt({400, 325});
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_FALSE(dropdown->expanded());
    ClickAt({400, 420});
    ASSERT_TRUE(dropdown->expanded());
    ClickAt({100, 100});  // nothing there
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(DropdownTest, WithoutATemplateItSaysSoOnce) {
    test::LogCapture warnings(LogLevel::Warning);
    dropdown->listTemplate = nullptr;
    dropdown->Show();
    dropdown->Show();
    EXPECT_FALSE(dropdown->expanded());
    EXPECT_EQ(warnings.Texts(), (std::vector<std::string>{"Drop-down \"Canvas/Mode\" has no list template to open"}));
}

}  // namespace
