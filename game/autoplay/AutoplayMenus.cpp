// The walk through the menus.
//
// Design notes. Each key is held for one frame and released the next (a tap), and a gap of a few frames
// follows, so that the interface's navigation, which repeats a held move, reads exactly one move. The
// scripted input takes effect in the next frame's input phase, as a person's would.
#include "game/autoplay/AutoplayMenus.h"

#include "engine/core/log.h"
#include "engine/input/scripted_input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/slider.h"
#include "game/flow/GameManager.h"
#include "game/flow/Platform.h"
#include "game/input/ControllerManager.h"
#include "game/items/InventoryManager.h"
#include "game/ui/VFXMenu.h"

namespace game {

using engine::Key;

namespace {

constexpr float kTapGap = 0.15f;  // seconds after each tap

bool InScene(const char* name) { return engine::SceneManager::GetActiveScene().name() == name; }
VFXMenu* Menu() { return InScene("Home") ? engine::FindObjectOfType<VFXMenu>() : nullptr; }
bool TabOpen(int id) {
    VFXMenu* m = Menu();
    return m && m->CurrentMenuId() == id && m->currentMenu.get() && m->currentMenu->alpha >= 1;
}
std::string Selected() {
    engine::ui::EventSystem* es = engine::ui::EventSystem::current();
    engine::GameObject* go = es ? es->currentSelectedGameObject() : nullptr;
    return go ? go->name() : std::string("nothing");
}

}  // namespace

AutoplayMenus::AutoplayMenus() {
    Until("home reached, the menu is open", [] {
        VFXMenu* m = Menu();
        return m && m->opened();
    }, 60);
    Wait(1);
    Tap(Key::RightArrow);
    Tap(Key::Return);
    Until("options opened", [] { return TabOpen(VFXMenu::kOptions); });
    Wait(1);
    // Down to the music slider, two steps quieter, and back up to the tab row.
    Tap(Key::DownArrow);
    Tap(Key::LeftArrow, 2);
    Say("music volume moved to", [] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->MusicVolume ? engine::Str(gm->MusicVolume->value()) : std::string("?");
    });
    Tap(Key::UpArrow);
    Tap(Key::RightArrow);
    Tap(Key::Return);
    Until("gallery opened", [] { return TabOpen(VFXMenu::kGallery); });
    Wait(1);
    Tap(Key::DownArrow);
    Tap(Key::RightArrow, 2);
    Wait(1);
    Say("gallery browsed, at", [] { return Selected(); });
    // The open tab's button takes the selection; then right to About.
    Tap(Key::Tab);
    Tap(Key::RightArrow);
    Tap(Key::Return);
    Until("about opened", [] { return TabOpen(VFXMenu::kAbout); });
    Wait(1);
    if (CurrentPlatform() != Platform::Android) {
        // The quit confirmation, left by its "Stay" button, which opens the Game tab.
        Tap(Key::RightArrow);
        Tap(Key::Return);
        Until("quit confirmation shown", [] { return TabOpen(VFXMenu::kQuit); });
        Wait(1);
        Tap(Key::DownArrow);
        Until("stay selected", [] { return Selected() == "No"; }, 5);
        Tap(Key::Return);
    } else {
        Tap(Key::LeftArrow, 3);
        Tap(Key::Return);
    }
    Until("game tab opened", [] { return TabOpen(VFXMenu::kGame); });
    Wait(1);
    // The first level's panel, then down to its Play button.
    Tap(Key::LeftArrow, 6);
    Until("level 0's panel shown", [] {
        VFXMenu* m = Menu();
        return m && m->levelView && m->levelView->currentPanel() == 0;
    });
    Tap(Key::DownArrow);
    Until("play selected", [] { return Selected() == "Play"; }, 5);
    Tap(Key::Return);
    Until("level 0 started from the menu", [] { return InScene("Level0"); }, 30);
    Until("", [] {
        GameManager* gm = GameManager::Instance();
        return InventoryManager::Instance() && gm && gm->player && gm->player->isActive();
    }, 30);
    Wait(1.5f);
    Tap(Key::Escape);
    Until("paused", [] {
        GameManager* gm = GameManager::Instance();
        return gm && gm->IsPaused();
    }, 5);
    Wait(1);
    Tap(Key::Escape);
    Until("resumed", [] {
        GameManager* gm = GameManager::Instance();
        return gm && !gm->IsPaused();
    }, 5);
}

void AutoplayMenus::Until(std::string what, std::function<bool()> done, float timeout) {
    actions_.push_back({Action::Kind::Until, std::move(what), std::move(done), timeout});
}

void AutoplayMenus::Say(std::string what, std::function<std::string()> say) {
    Until(std::move(what), [] { return true; });
    actions_.back().say = std::move(say);
}

void AutoplayMenus::Tap(Key key, int times) {
    for (int i = 0; i < times; ++i) actions_.push_back({Action::Kind::Tap, {}, {}, kTapGap, key});
}

void AutoplayMenus::Wait(float seconds) { actions_.push_back({Action::Kind::Wait, {}, {}, seconds}); }

void AutoplayMenus::Release(engine::ScriptedInputBackend& input) {
    if (held_ != Key::None) input.ReleaseKey(held_);
    held_ = Key::None;
}

AutoplayMenus::State AutoplayMenus::Step(engine::ScriptedInputBackend& input, float dt, std::vector<std::string>& lines,
                                         std::string& why) {
    if (held_ != Key::None) Release(input);  // a tap lasts one frame
    while (next_ < actions_.size()) {
        const Action& a = actions_[next_];
        switch (a.kind) {
            case Action::Kind::Until:
                if (!a.done()) {
                    time_ += dt;
                    if (time_ > a.seconds) {
                        why = engine::Str("the menus: waited ", a.seconds, " s for ", a.what.empty() ? "a step" : a.what,
                                          " (selected: ", Selected(), ")");
                        return State::Failed;
                    }
                    return State::Running;
                }
                if (!a.what.empty()) lines.push_back(a.say ? a.what + " " + a.say() : a.what);
                time_ = 0;
                ++next_;
                continue;
            case Action::Kind::Tap:
                if (time_ == 0) {
                    input.PressKey(a.key);
                    held_ = a.key;
                    time_ += dt > 0 ? dt : 1e-6f;
                    return State::Running;
                }
                time_ += dt;
                if (time_ < a.seconds) return State::Running;
                time_ = 0;
                ++next_;
                continue;
            case Action::Kind::Wait:
                time_ += dt;
                if (time_ < a.seconds) return State::Running;
                time_ = 0;
                ++next_;
                continue;
        }
    }
    return State::Done;
}

}  // namespace game
