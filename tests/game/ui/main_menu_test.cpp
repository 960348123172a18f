// The main menu of the home scene as the generator authors it: which level panels stay for a save and
// the panel it opens on, the background colour and the white / black switch of texts and logo, the
// gallery's total and per-level counts, locked thumbnails, the selection that scrolls the view and the
// scroll that moves the selection, the tab rules, the Options tab that is the pause panel; and a home scene missing a panel or an image is
// refused naming the object.
#include <cmath>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/input/scripted_input.h"
#include "engine/audio/mixer.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raycast.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/slider.h"
#include "game/flow/GameManager.h"
#include "game/flow/Platform.h"
#include "game/persistence/DataInterface.h"
#include "game/ui/GalleryController.h"
#include "game/ui/GalleryItemDisplayer.h"
#include "game/ui/LogoOstra.h"
#include "game/ui/Panel.h"
#include "game/ui/OptionsCursor.h"
#include "game/ui/PassArtInfo.h"
#include "game/ui/PausePanelController.h"
#include "game/ui/PlayButtonItemsDisplayer.h"
#include "game/ui/VFXMenu.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_paths.h"

using namespace engine;
using game::VFXMenu;

namespace {

constexpr const char* kGallery = "Menu/Root/Gallery";

class MainMenuTest : public test::GameTest {
protected:
    // Boots, gives the save record these values and opens the home scene on them.
    void OpenHome(std::vector<int32_t> seen, int last, std::vector<std::string> unlocked = {}) {
        BootToHome();
        game::SaveData* data = game::DataInterface::Data();
        ASSERT_NE(data, nullptr);
        data->LivelliVisti = seen;
        data->LastLevel = last;
        data->ItemSbloccati = unlocked;
        SceneManager::LoadScene("Home");
        ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && Menu() && Menu()->opened(); }, 10));
        Step(1.0 / 60, 30);  // the panel's fades (0.3 s) are over
    }
    static VFXMenu* Menu() { return FindObjectOfType<VFXMenu>(); }
    static ui::ScrollSnap* View() { return Menu()->levelView.get(); }
    static ui::Text* TabLabel(int id) { return Menu()->MenuTexts[size_t(id)]->testo.get(); }
    static game::GalleryController* Gallery() { return Menu()->_galleryController.get(); }
    // The gallery is switched off while another tab is open, so its parts are found through the menu.
    static game::PassArtInfo* Thumbnail(const std::string& name) {
        for (auto& b : Gallery()->_buttons)
            if (b->gameObject().name() == name) return b.get();
        ADD_FAILURE() << "no thumbnail " << name;
        return nullptr;
    }
    int ConnectPad() {
        const int pad = in().ConnectGamepad("Generic pad");
        Step(1.0 / 60, 3);
        return pad;
    }
    ScriptedInputBackend& in() { return *Engine::Current().Get<InputModule>()->scripted(); }
    void Tap(Key key) {
        in().PressKey(key);
        Step();
        in().ReleaseKey(key);
        Step();
    }
    void OpenTab(int id) {
        Menu()->OnButtonClick(id);
        Step(1.0 / 60, 40);
    }
};

struct OpeningCase {
    const char* name;
    std::vector<int32_t> seen;
    int last;
    int panels;
    int current;
    bool black;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

void ExpectNear(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1e-5);
    EXPECT_NEAR(a.g, b.g, 1e-5);
    EXPECT_NEAR(a.b, b.b, 1e-5);
    EXPECT_NEAR(a.a, b.a, 1e-5);
}

class MenuOpening : public MainMenuTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(MenuOpening, KeepsTheReachedPanelsAndOpensOnTheLastLevelInItsColours) {
    const auto& c = GetParam();
    OpenHome(c.seen, c.last);
    VFXMenu* menu = Menu();
    ASSERT_EQ(View()->panelCount(), c.panels);
    EXPECT_EQ(View()->currentPanel(), c.current);
    EXPECT_EQ(menu->CurrentPanel, c.current);
    // The remaining panels keep their level's index.
    for (int i = 0; i < c.panels; ++i)
        EXPECT_EQ(View()->content->transform().GetChild(size_t(i))->gameObject().name(), "Level" + std::to_string(i));
    ExpectNear(Camera::main()->backgroundColor, menu->TargetColor[size_t(c.current)]);
    const Color text = c.black ? Color::Black() : Color::White();
    for (int id = 0; id < VFXMenu::kMenuCount; ++id) EXPECT_EQ(TabLabel(id)->color, text) << "tab " << id;
    EXPECT_EQ(menu->PanelButtons[0]->testo->color, text);
    for (auto& t : game::GameManager::Instance()->PausePanel()->_texts)
        EXPECT_EQ(t->color, text) << "options text " << t->gameObject().path();
    auto* logo = FindObjectOfType<game::LogoOstra>();
    EXPECT_EQ(logo->img->sprite, c.black ? logo->LogoNero : logo->LogoBianco);
    // Only the current panel's particles are visible.
    for (int i = 0; i < int(menu->ps.size()); ++i)
        EXPECT_EQ(menu->ps[size_t(i)]->material()->GetColor(VFXMenu::kParticleColor).a, i == c.current ? 1 : 0) << "panel " << i;
    // One panel cannot be moved away from.
    EXPECT_EQ(View()->previousButton->gameObject().activeSelf(), c.panels > 1);
    EXPECT_EQ(View()->useSwipeGestures, c.panels > 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, MenuOpening, ::testing::Values(
    OpeningCase{"FreshSave", {}, 0, 1, 0, false},
    OpeningCase{"ThreeLevelsLastTheInkDrawing", {1, 2}, 2, 3, 2, true},
    OpeningCase{"AllLevelsLastTheJungle", {1, 2, 3, 4, 5, 6}, 6, 7, 6, false},
    OpeningCase{"AllLevelsLastCardboard", {1, 2, 3, 4, 5, 6}, 5, 7, 5, true},
    OpeningCase{"BackToTheFirstLevel", {1, 2, 3}, 0, 4, 0, false},
    // A last level beyond the reached ones (a hand-edited save) opens on the last panel there is.
    OpeningCase{"LastLevelNotReached", {1}, 4, 2, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, ChangingPanelSwitchesTheColoursBothWays) {
    OpenHome({1, 2, 3}, 1);
    VFXMenu* menu = Menu();
    ASSERT_EQ(menu->CurrentPanel, 1);
    View()->NextPanel();
    Step(1.0 / 60, 30);
    EXPECT_EQ(menu->CurrentPanel, 2);
    EXPECT_EQ(TabLabel(0)->color, Color::Black());
    ExpectNear(Camera::main()->backgroundColor, menu->TargetColor[2]);
    EXPECT_EQ(menu->ps[1]->material()->GetColor(VFXMenu::kParticleColor).a, 0);
    View()->NextPanel();
    Step(1.0 / 60, 30);
    EXPECT_EQ(TabLabel(0)->color, Color::White());
    ExpectNear(Camera::main()->backgroundColor, menu->TargetColor[3]);
}

// The selection stays in view: a Play button left on the previous panel hands it to the new panel's,
// and "down" from the Game tab leads to the current panel's.
TEST_F(MainMenuTest, TheSelectionFollowsThePanel) {
    OpenHome({1, 2}, 0);
    auto play = [](int i) {
        return View()->content->transform().GetChild(size_t(i))->gameObject().GetComponentInChildren<ui::Button>();
    };
    ui::EventSystem* es = ui::EventSystem::current();
    es->SetSelectedGameObject(&play(0)->gameObject());
    View()->NextPanel();
    Step();
    EXPECT_EQ(es->currentSelectedGameObject(), &play(1)->gameObject());
    EXPECT_EQ(Menu()->MenuTexts[0]->button->navigation.selectOnDown.get(), play(1));
    // A selection elsewhere (the tab row) stays where it is.
    Menu()->MenuTexts[0]->Select();
    View()->NextPanel();
    Step();
    EXPECT_EQ(es->currentSelectedGameObject(), &Menu()->MenuTexts[0]->gameObject());
    EXPECT_EQ(Menu()->MenuTexts[0]->button->navigation.selectOnDown.get(), play(2));
}

TEST_F(MainMenuTest, TheGameTabMovesPanelsByActionsAndStartsItsLevelOnlyFromAGamepad) {
    OpenHome({1, 2}, 0);
    const int pad = ConnectPad();
    in().PressGamepadButton(pad, GamepadButton::RightShoulder);
    Step();
    in().ReleaseGamepadButton(pad, GamepadButton::RightShoulder);
    Step(1.0 / 60, 30);
    EXPECT_EQ(View()->currentPanel(), 1);
    // With the keyboard the confirm key only submits the selected button (the open Game tab: nothing).
    Tap(Key::LeftShift);
    Menu()->MenuTexts[0]->Select();
    Tap(Key::KeypadEnter);
    EXPECT_FALSE(game::GameManager::Instance()->loadingNextLevel);
    EXPECT_EQ(Menu()->CurrentMenuId(), 0);
    // From the Play button the gamepad's confirm both presses it and is the start action: one start.
    Menu()->PanelButtons[1]->Select();
    test::LogCapture warnings(LogLevel::Warning);
    in().PressGamepadButton(pad, GamepadButton::South);
    Step();
    in().ReleaseGamepadButton(pad, GamepadButton::South);
    Step();
    EXPECT_FALSE(Menu()->parentMenu->interactable);
    EXPECT_EQ(warnings.lines.size(), 0u);
    // The panel grows for 4 s while the menu fades out in 2; then the level of the panel loads.
    auto* panel = View()->content->transform().GetChild(1)->gameObject().GetComponent<game::Panel>();
    const Vec2 from = panel->StartWidthHeight, to = panel->EndWidthHeight;
    Step(1.0 / 60, 120);
    EXPECT_NEAR(Menu()->parentMenu->alpha, 0, 1e-4);
    const Vec2 half = panel->rt->size();
    EXPECT_NEAR(half.x, (from.x + to.x) / 2, (to.x - from.x) * 0.02f);
    EXPECT_NEAR(half.y, (from.y + to.y) / 2, (to.y - from.y) * 0.02f);
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Level1"; }, 15));
}

TEST_F(MainMenuTest, TheOpenTabIsMarkedAndClickingItAgainChangesNothing) {
    OpenHome({}, 0);
    OpenTab(VFXMenu::kGallery);
    VFXMenu* menu = Menu();
    EXPECT_EQ(menu->currentMenu.get(), menu->Gallery.get());
    EXPECT_TRUE(menu->MenuTexts[2]->IsForcedSelected());
    EXPECT_FALSE(menu->MenuTexts[0]->IsForcedSelected());
    ExpectNear(Camera::main()->backgroundColor, Color::White());
    EXPECT_EQ(TabLabel(3)->color, Color::Black());
    EXPECT_FLOAT_EQ(menu->Game->alpha, 0);
    EXPECT_FALSE(menu->Game->interactable);
    EXPECT_TRUE(menu->Gallery->interactable);
    menu->Gallery->SetAlpha(0.5f);
    menu->OnButtonClick(VFXMenu::kGallery);
    Step(1.0 / 60, 40);
    EXPECT_FLOAT_EQ(menu->Gallery->alpha, 0.5f);  // no fade restarted
}

std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The Options tab is the game manager's pause panel in its menu form: the options alone, reached from the
// tab row by the keys; a change reaches the mixer and is written once the tab is left.
TEST_F(MainMenuTest, TheOptionsTabIsThePausePanelInMenuModeAndLeavingItSavesOnlyAChange) {
    OpenHome({}, 0);
    game::GameManager* gm = game::GameManager::Instance();
    game::PausePanelController* panel = gm->PausePanel();
    ASSERT_NE(panel, nullptr);
    ui::CanvasGroup* group = panel->_canvasGroup.get();
    ASSERT_EQ(Menu()->PauseOptions.get(), group);
    EXPECT_EQ(group->alpha, 0);
    const std::string save = dataDir_ + "/saves.dat";
    const std::string before = FileText(save);
    OpenTab(VFXMenu::kOptions);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FALSE(panel->isGameMode());
    EXPECT_TRUE(panel->_optionContainer->interactable);
    EXPECT_FALSE(panel->_pauseButtons->activeInHierarchy());  // no continue, no main menu
    EXPECT_TRUE(panel->_instructions->activeInHierarchy());
    EXPECT_FALSE(panel->_blackBackground->enabled());  // the panel's colour shows through
    OpenTab(VFXMenu::kGallery);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_EQ(FileText(save), before);  // nothing changed, nothing written

    OpenTab(VFXMenu::kOptions);
    ui::EventSystem* es = ui::EventSystem::current();
    Menu()->MenuTexts[VFXMenu::kOptions]->Select();
    Tap(Key::DownArrow);
    ASSERT_EQ(es->currentSelectedGameObject(), &panel->musicSlider->gameObject()) << (es->currentSelectedGameObject() ? es->currentSelectedGameObject()->path() : "nothing");
    ui::Slider* music = gm->MusicVolume.get();
    const float was = music->value();
    Tap(Key::LeftArrow);
    ASSERT_LT(music->value(), was);
    float db = 0;
    ASSERT_TRUE(gm->masterMixer->GetFloat("MusicVolume", db));
    EXPECT_NEAR(db, 20 * std::log10(music->value()), 1e-3);
    EXPECT_EQ(FileText(save), before);  // not before the tab is left
    Tap(Key::UpArrow);
    EXPECT_EQ(es->currentSelectedGameObject(), &Menu()->MenuTexts[VFXMenu::kOptions]->gameObject());
    OpenTab(VFXMenu::kAbout);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_NE(FileText(save), before);
    EXPECT_EQ(game::DataInterface::Data()->MusicVolume, music->value());
}

// With a gamepad the selection is always shown and the d-pad moves it: down from the Options tab reaches
// the music slider and its marker, up goes back to the tab row and the marker goes out.
TEST_F(MainMenuTest, AGamepadMovesBetweenTheTabRowAndTheOptionsWithTheMarkerShown) {
    OpenHome({}, 0);
    OpenTab(VFXMenu::kOptions);
    const int pad = ConnectPad();
    auto press = [&](GamepadButton b) {
        in().PressGamepadButton(pad, b);
        Step();
        in().ReleaseGamepadButton(pad, b);
        Step(1.0 / 60, 3);
    };
    Menu()->MenuTexts[VFXMenu::kOptions]->Select();
    press(GamepadButton::DPadDown);
    game::PausePanelController* panel = game::GameManager::Instance()->PausePanel();
    ui::EventSystem* es = ui::EventSystem::current();
    ASSERT_EQ(es->currentSelectedGameObject(), &panel->musicSlider->gameObject()) << (es->currentSelectedGameObject() ? es->currentSelectedGameObject()->path() : "nothing");
    auto* cursor = panel->musicSlider->GetComponent<game::OptionsCursor>();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->_cursor->alpha, 1);
    press(GamepadButton::DPadUp);
    EXPECT_EQ(es->currentSelectedGameObject(), &Menu()->MenuTexts[VFXMenu::kOptions]->gameObject());
    EXPECT_EQ(cursor->_cursor->alpha, 0);
    // The tab row's own button (North) brings the selection back from anywhere below.
    press(GamepadButton::DPadDown);
    press(GamepadButton::DPadDown);
    EXPECT_NE(es->currentSelectedGameObject(), &panel->musicSlider->gameObject());
    press(GamepadButton::North);
    EXPECT_EQ(es->currentSelectedGameObject(), &Menu()->MenuTexts[VFXMenu::kOptions]->gameObject());
}

// The game manager's canvas (the screen fade, the pause panel) lies over the menu's: with the Options tab
// open the pointer reaches the options and still reaches the tab row.
TEST_F(MainMenuTest, ThePointerReachesTheTabRowOverTheOptions) {
    OpenHome({}, 0);
    OpenTab(VFXMenu::kOptions);
    // The screen point at the centre of an element (the map from screen to element is affine).
    auto centre = [](const GameObject& element) {
        Vec2 o, x, y;
        EXPECT_TRUE(ui::ScreenPointToLocalPointInRectangle(element, Vec2(0, 0), o));
        ui::ScreenPointToLocalPointInRectangle(element, Vec2(1, 0), x);
        ui::ScreenPointToLocalPointInRectangle(element, Vec2(0, 1), y);
        const Vec2 dx = x - o, dy = y - o;
        const float det = dx.x * dy.y - dx.y * dy.x;
        return Vec2((-o.x * dy.y + o.y * dy.x) / det, (-o.y * dx.x + o.x * dx.y) / det);
    };
    auto click = [this](Vec2 p) {
        in().SetMousePosition(p);
        Step();
        in().PressMouseButton(MouseButton::Left);
        Step();
        in().ReleaseMouseButton(MouseButton::Left);
        Step();
    };
    game::GameManager* gm = game::GameManager::Instance();
    auto* handle = gm->MusicVolume->handleRect.get();
    ASSERT_NE(handle, nullptr);
    std::vector<ui::RaycastResult> hits;
    ui::RaycastAll(centre(handle->gameObject()), hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, &handle->gameObject());
    click(centre(TabLabel(VFXMenu::kGallery)->gameObject()));
    EXPECT_EQ(Menu()->CurrentMenuId(), VFXMenu::kGallery);
}

TEST_F(MainMenuTest, HeldScrollInputWaitsForTheFrameAfterTheTabOpens) {
    OpenHome({}, 0);
    const int pad = ConnectPad();
    in().PressGamepadButton(pad, GamepadButton::DPadDown);  // held scroll, downwards
    Menu()->OnButtonClick(VFXMenu::kAbout);
    auto* about = Menu()->_aboutScroll.get();
    const float start = about->verticalNormalizedPosition();
    Step();
    EXPECT_EQ(about->verticalNormalizedPosition(), start);
    Step(1.0 / 60, 10);
    EXPECT_LT(about->verticalNormalizedPosition(), start);
    in().ReleaseGamepadButton(pad, GamepadButton::DPadDown);
}

TEST_F(MainMenuTest, GalleryCountsEntriesLocksThumbnailsAndCountsPerLevel) {
    OpenHome({1, 2}, 0, {"livello 1 (1)", "livello 1 (3)", "nebbia (2)", "an item of no thumbnail"});
    ui::Text* total = FindObjectOfType<game::GalleryItemDisplayer>(true)->text.get();
    EXPECT_NE(total->text.find("Total <sprite=0> collected: 4 / 51"), std::string::npos) << total->text;
    EXPECT_EQ(Gallery()->_buttons.size(), 51u);
    game::PassArtInfo* open = Thumbnail("livello 1 (3)");
    game::PassArtInfo* locked = Thumbnail("livello 1 (2)");
    EXPECT_TRUE(open->IsUnlocked());
    EXPECT_EQ(open->_image->sprite, "art/gallery/livello_1_3.png");
    EXPECT_FALSE(locked->IsUnlocked());
    EXPECT_EQ(locked->_image->sprite, game::GameManager::Instance()->ItemBloccato);
    EXPECT_EQ(locked->_image->color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(locked->GetComponentInChildren<ui::Text>(true)->color.a, 0);
    auto* counter = FindObjectOfType<game::PlayButtonItemsDisplayer>();
    EXPECT_EQ(counter->text->text, "    : 2 / 9");
    EXPECT_TRUE(counter->occhio->activeSelf());
    View()->NextPanel();
    Step();
    EXPECT_EQ(counter->text->text, "    : 1 / 9");
    View()->NextPanel();
    Step();
    EXPECT_EQ(counter->text->text, "");
    EXPECT_FALSE(counter->occhio->activeSelf());
}

TEST_F(MainMenuTest, SelectingAThumbnailShowsItAndScrollsUnlessOnTheKeyboard) {
    OpenHome({}, 0, {"giungla (2)"});
    OpenTab(VFXMenu::kGallery);
    const int pad = ConnectPad();  // the last controller: a gamepad
    (void)pad;
    game::GalleryController* g = Gallery();
    ui::ScrollRect* scroll = g->_scroll.get();
    ui::EventSystem* es = ui::EventSystem::current();
    game::PassArtInfo* jungle = Thumbnail("giungla (2)");
    es->SetSelectedGameObject(&jungle->gameObject());
    Step();
    const float y = jungle->GetComponent<ui::RectTransform>()->anchoredPosition.y;
    const float h = g->_content->size().y;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), (y / h + 1) * 1.1f - 0.05f, 0.02f);
    EXPECT_EQ(g->_fullImage->sprite, "art/gallery/giungla_2.png");
    EXPECT_EQ(g->_cursor->transform().parent(), &jungle->transform());
    // The Gallery tab's "down" now leads back to it.
    EXPECT_EQ(Menu()->MenuTexts[2]->button->navigation.selectOnDown.get(), jungle->GetComponent<ui::Button>());
    // A locked one shows nothing; with the keyboard in use the view stays where it is.
    Tap(Key::LeftShift);
    scroll->SetVerticalNormalizedPosition(1);
    Step();
    es->SetSelectedGameObject(&Thumbnail("deserto (5)")->gameObject());
    Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);
    EXPECT_TRUE(g->_fullImage->sprite.empty());
    EXPECT_FALSE(g->_fullImage->enabled());
    es->SetSelectedGameObject(nullptr);
    Step();
    EXPECT_EQ(g->_cursor->transform().parent(), &g->transform());
}

TEST_F(MainMenuTest, ScrollingToTheBottomSelectsTheFirstThumbnailThereOnRelease) {
    OpenHome({}, 0);
    OpenTab(VFXMenu::kGallery);
    game::GalleryController* g = Gallery();
    const int pad = ConnectPad();
    g->_scroll->SetVerticalNormalizedPosition(1);
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, -1);  // held down for 2 s: top to bottom
    Step(1.0 / 60, 121);
    in().SetGamepadAxis(pad, GamepadAxis::LeftY, 0);
    EXPECT_LE(g->_scroll->verticalNormalizedPosition(), 0.02f);
    EXPECT_FALSE(ui::EventSystem::current()->currentSelectedGameObject()->GetComponent<game::PassArtInfo>());
    Step(1.0 / 60, 3);
    GameObject* selected = ui::EventSystem::current()->currentSelectedGameObject();
    ASSERT_NE(selected, nullptr);
    // The first of the last row, in hierarchy order.
    EXPECT_EQ(selected, &g->_buttons[48]->gameObject());
}

struct QuitTabCase {
    const char* name;
    game::Platform platform;
    bool shown;
};

class QuitTab : public MainMenuTest, public ::testing::WithParamInterface<QuitTabCase> {
protected:
    ~QuitTab() override { game::SetCurrentPlatform(game::Platform::Default); }
};

// Quitting is offered where a game is expected to quit (desktop), not on a phone.
TEST_P(QuitTab, IsShownOnlyWhereTheGameQuits) {
    BootToHome();
    game::SetCurrentPlatform(GetParam().platform);
    SceneManager::LoadScene("Home");
    ASSERT_TRUE(RunUntil([this] { return ActiveScene() == "Home" && Menu() && Menu()->opened(); }, 10));
    EXPECT_EQ(Menu()->MenuTexts[VFXMenu::kQuit]->gameObject().activeSelf(), GetParam().shown);
    EXPECT_TRUE(Menu()->MenuTexts[VFXMenu::kAbout]->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Platforms, QuitTab,
                         ::testing::Values(QuitTabCase{"Desktop", game::Platform::Default, true},
                                           QuitTabCase{"Android", game::Platform::Android, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A home scene whose menu loses a panel, or whose gallery loses a picture, is refused by the checker,
// naming the file, the object and the field.
struct BrokenHomeCase {
    const char* name;
    std::function<void(nlohmann::json& objects)> breakIt;
    const char* object;
    const char* field;
};
void PrintTo(const BrokenHomeCase& c, std::ostream* os) { *os << c.name; }

nlohmann::json& Child(nlohmann::json& objects, const std::string& path) {
    nlohmann::json* list = &objects;
    nlohmann::json* found = nullptr;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (found) list = &found->at("children");
        found = nullptr;
        for (auto& o : *list)
            if (o.at("name") == part) found = &o;
        if (!found) throw std::runtime_error("no " + path);
    }
    return *found;
}

nlohmann::json& ComponentOf(nlohmann::json& obj, const std::string& type) {
    for (auto& c : obj["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}

class BrokenHome : public test::GameTest, public ::testing::WithParamInterface<BrokenHomeCase> {};

TEST_P(BrokenHome, IsRefusedNamingTheObject) {
    std::ifstream f(std::string(GW_TEST_ASSETS_DIR) + "/scenes/Home.json");
    nlohmann::json scene = nlohmann::json::parse(f);
    ASSERT_EQ(scene_file::Check("Home.json", scene.dump()), std::vector<std::string>{});
    GetParam().breakIt(scene["objects"]);
    auto problems = scene_file::Check("Home.json", scene.dump());
    ASSERT_FALSE(problems.empty());
    const std::string& p = problems[0];
    EXPECT_NE(p.find("Home.json"), std::string::npos) << p;
    EXPECT_NE(p.find(GetParam().object), std::string::npos) << p;
    EXPECT_NE(p.find(GetParam().field), std::string::npos) << p;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenHome, ::testing::Values(
    BrokenHomeCase{"PanelWithoutItsPanel", [](nlohmann::json& o) {
        auto& comps = Child(o, "Menu/Root/Game/LevelView/Panels/Level3")["components"];
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return c["type"] == "Panel"; }), comps.end());
    }, "Menu/Root/Game/LevelView/Panels/Level3", "levelView"},
    BrokenHomeCase{"ColourMissingForAPanel", [](nlohmann::json& o) {
        ComponentOf(Child(o, "Menu"), "VFXMenu")["TargetColor"].erase(6);
    }, "\"Menu\"", "TargetColor"},
    BrokenHomeCase{"TabButtonMissing", [](nlohmann::json& o) {
        ComponentOf(Child(o, "Menu"), "VFXMenu")["MenuTexts"].erase(4);
    }, "\"Menu\"", "MenuTexts"},
    BrokenHomeCase{"MissingGalleryPicture", [](nlohmann::json& o) {
        ComponentOf(Child(o, "Menu/Root/Gallery/Thumbnails/Content/deserto (4)/Picture"), "Image")["sprite"] = "art/gallery/deserto_40.png";
    }, "Menu/Root/Gallery/Thumbnails/Content/deserto (4)/Picture", "art/gallery/deserto_40.png"},
    BrokenHomeCase{"ThumbnailWithoutPicture", [](nlohmann::json& o) {
        nlohmann::json& thumb = Child(o, "Menu/Root/Gallery/Thumbnails/Content/nebbia (2)");
        thumb["children"].erase(0);
        ComponentOf(thumb, "Button").erase("targetGraphic");
    }, "Menu/Root/Gallery/Thumbnails/Content/nebbia (2)", "image"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
