// The inventory's sequences: fade-out, pick-up blink, the lose-an-item flash, death and restart.
//
// Design notes
// - Every sequence is a routine on the manager, so a scene reload (the restart) ends them all.
// - The flash remembers the dither strength in force when it begins and restores it on its even
//   steps; with the constants used it has ten steps and ends on an even one, so the picture always
//   ends as it was.
// - A level may lack the pixel effect, the sounds manager, the containers or the death background:
//   each is reported once, when first needed, and its part of a sequence is skipped.
#include "game/items/InventoryManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "game/flow/GameManager.h"
#include "game/items/SoundsManager.h"
#include "game/persistence/DataInterface.h"
#include "game/platform/AchievementManager.h"
#include "game/player/FirstPersonDrifter.h"
#include "game/player/GhostLook.h"
#include "game/rendering/PixelNostalgia.h"

namespace game {

using engine::Color;
using engine::ui::Image;
using engine::ui::RectTransform;

// Keeps the carried item images and plays timed sequences over them as routines: a step sets
// colours or dither, then waits. AddItem and RemoveItem show the row and start a sequence that
// ends by fading the row out again. DeathScreen stops the player, runs the dither down and back
// up, then has the level loaded anew. The first manager to wake becomes the shared instance, and a
// static flag carries a request for the background fade over to it.
engine::Ref<InventoryManager> InventoryManager::instance_;
// Static, so it does not depend on a manager being alive: a fade asked for without an instance
// waits here until the next Awake.
bool InventoryManager::pendingDeathFade_ = false;

namespace {

constexpr float kFadeSeconds = 1.5f;
constexpr float kBlinkSeconds = 2.5f;
constexpr float kBlinkStep = 0.2f;
constexpr float kFlashSeconds = 2.5f;
constexpr int kFlashDither = 150;
constexpr float kDeathSeconds = 3.0f;
constexpr float kSfondoSeconds = 4.0f;

const Color kClearWhite{1, 1, 1, 0};

void SetColor(const engine::Ref<Image>& image, const Color& c) {
    if (Image* i = image.get()) i->color = c;
}

// Moves an interface element under a new parent without moving it on screen.
void MoveKeepingPlace(engine::GameObject& element, RectTransform* parent) {
    if (!parent) return;
    auto* rect = element.GetComponent<RectTransform>();
    if (!rect) {
        element.transform().SetParent(&parent->transform(), true);
        return;
    }
    // The corner is measured before and after the move and the difference added back: from (100,
    // 50) to (130, 40) the anchored position changes by (-30, 10).
    const engine::Vec2 before = rect->WorldRect().min();
    element.transform().SetParent(&parent->transform(), true);
    rect->anchoredPosition += before - rect->WorldRect().min();
}

}  // namespace

void InventoryManager::Describe(engine::TypeBuilder<InventoryManager>& t) {
    ENGINE_FIELD(t, UiItemsContainer);
    ENGINE_FIELD(t, InactiveItemContainer);
    ENGINE_FIELD(t, SfondoMorte);
    ENGINE_FIELD(t, Sfondo);
    ENGINE_FIELD(t, pixelNostalgia);
    ENGINE_METHOD(t, AddItem);
    ENGINE_METHOD(t, RemoveItem);
    ENGINE_METHOD(t, DeathScreen);
    ENGINE_METHOD(t, ShowInventory);
    ENGINE_METHOD(t, FadeInventory);
    ENGINE_METHOD(t, AddCollectedItems);
    ENGINE_METHOD(t, GetPlayer);
    ENGINE_METHOD(t, EndLevel);
}

void InventoryManager::Awake() {
    if (!instance_) {
        instance_ = this;
    } else if (instance_.get() != this) {
        // The first manager stays. A duplicate goes at once and returns before it can look for the
        // player or use up the pending fade.
        engine::DestroyImmediate(&gameObject());
        return;
    }
    GetPlayer();  // the player may be created later in the scene; the start looks again
    if (pendingDeathFade_) {
        pendingDeathFade_ = false;
        ShowDeathBackground();
    }
}

void InventoryManager::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here and must not clear the real instance.
    if (instance_.get() == this) instance_ = nullptr;
}

void InventoryManager::Start() {
    if (!Player) GetPlayer();
    GameManager* gm = GameManager::Instance();
    if (gm) gm->FadeIn(0, false);
    soundsManager = engine::FindObjectOfType<SoundsManager>();
    // Active children with an Image are items already carried. Child order becomes the order of
    // Items, from which RemoveItem drops the last.
    if (RectTransform* container = UiItemsContainer.get())
        for (engine::Transform* child : container->transform().children())
            if (child->gameObject().activeSelf())
                if (auto* image = child->gameObject().GetComponent<Image>()) Items.push_back(image);
    FadeInventory();
    if (gm) gm->LevelStart();
}

// A missing optional reference is said once, when it is first needed.
void InventoryManager::WarnOnce(Missing what) {
    // warned_ is a bit set with the Missing values as its bits, so a warning given for one kind
    // does not silence another.
    if (warned_ & unsigned(what)) return;
    warned_ |= unsigned(what);
    switch (what) {
        case Missing::Sounds: engine::LogWarning("InventoryManager: no SoundsManager in the level; item and death sounds are skipped"); break;
        case Missing::Effect: engine::LogWarning("InventoryManager: no pixelNostalgia set; hits and death leave the dither as it is"); break;
        case Missing::Container: engine::LogWarning("InventoryManager: no UiItemsContainer set; carried items are not shown"); break;
        case Missing::Background: engine::LogWarning("InventoryManager: no SfondoMorte set; the death background is not shown"); break;
    }
}

SoundsManager* InventoryManager::Sounds() {
    SoundsManager* sounds = soundsManager.get();
    if (!sounds) WarnOnce(Missing::Sounds);
    return sounds;
}

int InventoryManager::DitherSeparation() const {
    PixelNostalgia* effect = pixelNostalgia.get();
    return effect ? effect->settings().ditherSeparation : 0;
}

void InventoryManager::SetDitherSeparation(int value) {
    if (PixelNostalgia* effect = pixelNostalgia.get()) {
        effect->settings().ditherSeparation = value;
        effect->UpdateEffectSettings();
    } else {
        WarnOnce(Missing::Effect);
    }
}

void InventoryManager::FadeInventory() {
    // Only one fade-out at a time: one left running would outlive ShowInventory's stop.
    if (fadeInventory) StopRoutine(fadeInventory);
    fadeInventory = StartRoutine(FadeInventoryRoutine());
}

engine::Routine InventoryManager::FadeInventoryRoutine() {
    float t = 0;
    while (true) {
        t += engine::Time::DeltaTime();
        // UpdateLerp and UpdateAlpha are shared by sequences that may overlap. Each sequence sets
        // the ones it uses after its wait and before reading them, so none works with another's
        // value; keep that order.
        UpdateLerp = t / kFadeSeconds;
        UpdateAlpha = engine::math::Lerp(1.0f, 0.0f, UpdateLerp);
        for (auto& item : Items) SetColor(item, Color(1, 1, 1, UpdateAlpha));
        if (t >= kFadeSeconds) co_return;
        co_await engine::NextFrame();
    }
}

void InventoryManager::ShowInventory() {
    // The fade has to stop first, or its next frame would lower the alpha again.
    if (fadeInventory) StopRoutine(fadeInventory);
    fadeInventory = {};
    for (auto& item : Items) SetColor(item, Color::White());
}

void InventoryManager::AddItem(Image* passedItem) {
    if (!passedItem) {
        engine::LogWarning("InventoryManager.AddItem: no item image given");
        return;
    }
    if (auto* achievements = AchievementManager::Instance()) achievements->AddArt(passedItem->gameObject().name());
    // Added before ShowInventory, so the new image is made opaque with the rest of the row.
    Items.push_back(passedItem);
    passedItem->gameObject().SetActive(true);
    if (!UiItemsContainer) WarnOnce(Missing::Container);
    MoveKeepingPlace(passedItem->gameObject(), UiItemsContainer.get());
    ShowInventory();
    // The handle is kept so that RemoveItem can stop the blink.
    itemAnimation = StartRoutine(PickUpBlink(passedItem));
    if (SoundsManager* sounds = Sounds()) sounds->PlayEyeGet();
}

engine::Routine InventoryManager::PickUpBlink(engine::Ref<Image> item) {
    float t = 0;
    bool transparent = true;
    while (true) {
        // Time is counted in steps of 0.2: the step at 2.4 gives 0.96 and goes on, the one at 2.6
        // gives 1.04 and ends. The image is then set to white whichever half of the blink it was
        // in.
        UpdateLerp = t / kBlinkSeconds;
        SetColor(item, transparent ? kClearWhite : Color::White());
        transparent = !transparent;
        if (UpdateLerp >= 1) {
            SetColor(item, Color::White());
            FadeInventory();
            co_return;
        }
        t += kBlinkStep;
        co_await engine::WaitForSeconds(kBlinkStep);
    }
}

void InventoryManager::RemoveItem(Image* passedItem) {
    ShowInventory();
    // A pick-up blink left running could paint over the red flash, and would start a fade in the
    // middle of it.
    if (itemAnimation) StopRoutine(itemAnimation);
    itemAnimation = {};
    if (Items.empty()) {
        engine::LogWarning("InventoryManager.RemoveItem: no item is carried");
        return;
    }
    // Drops the last entry, while the flash runs on passedItem: the two agree when the caller
    // passes the image added last.
    Items.pop_back();
    StartRoutine(LoseItem(passedItem));
    OnPlayerHitted.Invoke();
}

engine::Routine InventoryManager::LoseItem(engine::Ref<Image> item) {
    float t = 0;
    float c = kFlashSeconds;
    // Read before the first red step writes its own strength, since the steps between the red ones
    // put this value back.
    const int remembered = DitherSeparation();
    Damage = true;
    bool red = true;
    while (true) {
        UpdateLerp = t / kFlashSeconds;
        // The red weakens as the flash goes on: full at the start, 0.6 halfway, 0.2 at the end.
        UpdateAlpha = engine::math::Lerp(1.0f, 0.2f, UpdateLerp);
        if (red) {
            SetColor(item, Color(1, 0, 0, UpdateAlpha));
            SetDitherSeparation(kFlashDither);
            OnBlink.Invoke(true);
        } else {
            SetColor(item, Color(1, 0, 0, 0));
            SetDitherSeparation(remembered);
            OnBlink.Invoke(false);
        }
        red = !red;
        if (UpdateLerp >= 1) {
            if (Image* image = item.get()) {
                image->transform().SetLocalScale(engine::Vec3(1));
                MoveKeepingPlace(image->gameObject(), InactiveItemContainer.get());
                image->gameObject().SetActive(false);
            }
            if (Image* back = SfondoMorte.get()) back->gameObject().SetActive(false);
            FadeInventory();
            Damage = false;
            co_return;
        }
        // The waits shrink, so the flash quickens: 1 / 2.7 = 0.37 s first, 1 / 4.3 = 0.23 s at the
        // ninth, about 2.63 s in all, which ends it on the tenth step. Other constants can change
        // the number of steps; an odd one would end on red, with the dither raised and the overlay
        // on.
        c += 0.2f;
        const float wait = 1.0f / c;
        co_await engine::WaitForSeconds(wait);
        t += wait;
    }
}

void InventoryManager::DeathScreen() {
    Dying = true;
    if (engine::GameObject* player = Player.get()) {
        // The ghost's look is searched for only when the player has no FirstPersonDrifter.
        if (auto* move = player->GetComponent<FirstPersonDrifter>()) move->SetEnabled(false);
        else if (auto* ghost = player->GetComponentInChildren<GhostLook>(true)) ghost->SetEnabled(false);
    } else {
        engine::LogWarning("InventoryManager.DeathScreen: no player to stop");
    }
    StartRoutine(DeathSequence());
    if (SoundsManager* sounds = Sounds()) sounds->PlayDeath();
    OnPlayerHitted.Invoke();
}

engine::Routine InventoryManager::DeathSequence() {
    float t = 0;
    // Recorded before the first write below; the second half climbs back to this strength.
    DitheringValue = DitherSeparation();
    // The picture dissolves.
    while (true) {
        UpdateLerp = t / kDeathSeconds;
        // Falls from 100 to 1 in whole numbers: halfway, at 1.5 s, 50.5 is cut to 50.
        SetDitherSeparation(int(std::trunc(engine::math::Lerp(100.0f, 1.0f, UpdateLerp))));
        if (UpdateLerp >= 1) {
            if (Image* back = SfondoMorte.get()) {
                back->color = Sfondo;
                back->gameObject().SetActive(true);
            } else {
                WarnOnce(Missing::Background);
            }
            break;
        }
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // It comes back, slowly at first, then the level starts again.
    co_await engine::NextFrame();
    t = 0;
    while (true) {
        // The sixth power holds the value low for long: with 65 to return to, 1.5 s gives 0.5^6 =
        // 0.0156 and a strength of 2, and 2.4 s gives 0.262 and 17. It reaches 1 exactly when t
        // reaches the full time.
        UpdateLerp = std::pow(t / kDeathSeconds, 6.0f);
        SetDitherSeparation(int(std::trunc(engine::math::Lerp(1.0f, float(DitheringValue), UpdateLerp))));
        if (UpdateLerp >= 1) {
            RestartLevel();
            engine::Log("fine animazione");
            Dying = false;
            co_return;
        }
        t += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

void InventoryManager::RestartLevel() {
    if (GameManager* gm = GameManager::Instance()) {
        // Raised before the load is asked for, so code run by the load can already read it.
        gm->RestartingLevel = true;
        gm->LoadLevel(gm->CurrentSceneIndex());
        return;
    }
    engine::LogWarning("InventoryManager: no game manager; the scene is loaded again directly");
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

void InventoryManager::FadeOutSfondo(Color start, Color end) {
    // One background fade at a time, or two would write different colours to the same image in
    // each frame.
    if (sfondoFade_) StopRoutine(sfondoFade_);
    sfondoFade_ = StartRoutine(FadeOutSfondoRoutine(start, end));
}

engine::Routine InventoryManager::FadeOutSfondoRoutine(Color start, Color end) {
    Image* back = SfondoMorte.get();
    if (!back) {
        WarnOnce(Missing::Background);
        co_return;
    }
    back->color = start;
    back->gameObject().SetActive(true);
    float t = 0;
    while (true) {
        // The reference is asked again in each frame, as the image may be gone after a wait; the
        // pointer taken at the start is not used past the first one.
        if (Image* b = SfondoMorte.get()) b->color = engine::math::Lerp(start, end, t / kSfondoSeconds);
        if (t / kSfondoSeconds >= 1) co_return;
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
}

void InventoryManager::ShowDeathBackground() {
    if (Image* back = SfondoMorte.get()) {
        back->color = Sfondo;
        back->gameObject().SetActive(true);
    }
    // The end colour differs only in alpha, so the background thins out over the 4 seconds without
    // changing its tint.
    FadeOutSfondo(Sfondo, Color(Sfondo.r, Sfondo.g, Sfondo.b, 0));
}

void InventoryManager::FadeOutDeathBackgroundAfterRestart() {
    // Works on either side of a reload: with a manager present the fade starts now, otherwise its
    // Awake starts it.
    if (InventoryManager* inventory = Instance()) inventory->ShowDeathBackground();
    else pendingDeathFade_ = true;
}

void InventoryManager::AddCollectedItems() {
    SaveData* data = DataInterface::Data();
    if (!data) return;
    // The list of unlocked items may be absent from the save data and is created on first need.
    if (!data->ItemSbloccati) data->ItemSbloccati.emplace();
    auto& unlocked = *data->ItemSbloccati;
    for (auto& item : Items) {
        Image* image = item.get();
        if (!image) continue;
        const std::string& id = image->gameObject().name();
        // Object names serve as identifiers, and one already listed is not added again, so
        // repeated calls leave no duplicates.
        if (std::find(unlocked.begin(), unlocked.end(), id) == unlocked.end()) unlocked.push_back(id);
    }
}

// Replaces the reference with whatever object carries the tag now, which lets a player created
// later take over from the first.
void InventoryManager::GetPlayer() { Player = engine::FindWithTag("Player"); }

void InventoryManager::EndLevel() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePauseButton();
}

}  // namespace game
