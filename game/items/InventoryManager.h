// The level's inventory manager: the art items the player carries, shown in the interface; losing the
// last one to a hit (the red flash with the dither pulse), the death sequence and the restart, and the
// carried items added to the unlocked ones at the level's end. One per level scene.
#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class PixelNostalgia;
class SoundsManager;

class InventoryManager : public engine::Behaviour {
public:
    // Scene settings.
    engine::Ref<engine::ui::RectTransform> UiItemsContainer;       // parent of the carried items' images
    engine::Ref<engine::ui::RectTransform> InactiveItemContainer;  // where lost items' images go
    engine::Ref<engine::ui::Image> SfondoMorte;                    // the full-screen death background
    engine::Color Sfondo = engine::Color::Black();                 // the colour it shows
    engine::Ref<PixelNostalgia> pixelNostalgia;                    // the camera's pixel and dither effect

    // Run-time state, read by items, enemies and the game manager.
    std::vector<engine::Ref<engine::ui::Image>> Items;  // carried, in pick-up order; the last is lost first
    bool Dying = false;
    bool Damage = false;
    int DitheringValue = 0;
    float UpdateLerp = 0;
    float UpdateAlpha = 0;
    engine::Ref<engine::GameObject> Player;
    engine::RoutineHandle fadeInventory;
    engine::RoutineHandle itemAnimation;
    engine::Ref<SoundsManager> soundsManager;

    // Raised when the player is hit (loses an item or dies).
    engine::Event<> OnPlayerHitted;
    // Raised at each blink of the lose-an-item sequence: true while the red flash is on.
    engine::Event<bool> OnBlink;

    static InventoryManager* Instance() { return instance_.get(); }

    // Picks up an item: reported to the achievements, shown, blinked; the get sound plays.
    void AddItem(engine::ui::Image* passedItem);
    // Loses the last carried item (callers pass that image): it flashes red and goes inactive.
    void RemoveItem(engine::ui::Image* passedItem);
    // The death sequence: the player stops, the picture dissolves and comes back, the level restarts.
    void DeathScreen();
    // Every carried image opaque; a running fade-out stops.
    void ShowInventory();
    // The carried images fade out over 1.5 s.
    void FadeInventory();
    // Adds the carried items' identifiers to the save record's unlocked items, each once. Nothing is
    // written to storage here.
    void AddCollectedItems();
    // Takes the object tagged "Player" again.
    void GetPlayer();
    // Hides the pause button through the game manager.
    void EndLevel();
    // The death background from start to end colour over 4 s (it stays active).
    void FadeOutSfondo(engine::Color start, engine::Color end);

    // After a restart: the death background shows Sfondo and fades to clear. Called by the dither
    // restorer when the reloaded level is created; when the level's inventory manager has not been
    // created yet, it does this as soon as it is.
    static void FadeOutDeathBackgroundAfterRestart();

    static void Describe(engine::TypeBuilder<InventoryManager>& t);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FadeInventoryRoutine();
    engine::Routine PickUpBlink(engine::Ref<engine::ui::Image> item);
    engine::Routine LoseItem(engine::Ref<engine::ui::Image> item);
    engine::Routine DeathSequence();
    engine::Routine FadeOutSfondoRoutine(engine::Color start, engine::Color end);
    void RestartLevel();
    int DitherSeparation() const;
    void SetDitherSeparation(int value);
    void ShowDeathBackground();
    enum class Missing : unsigned { Sounds = 1, Effect = 2, Container = 4, Background = 8 };
    void WarnOnce(Missing what);
    SoundsManager* Sounds();

    static engine::Ref<InventoryManager> instance_;
    static bool pendingDeathFade_;
    engine::RoutineHandle sfondoFade_;
    unsigned warned_ = 0;
};

}  // namespace game
