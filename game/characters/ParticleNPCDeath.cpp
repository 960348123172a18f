// Harmful particles.
#include "game/characters/ParticleNPCDeath.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/characters/GameMode.h"
#include "game/items/InventoryManager.h"
#include "game/items/SoundsManager.h"

namespace game {

namespace {
// Turns particles that enter the trigger into harm for the player. Enabling adapts the stream to
// the game mode; after that each trigger step reads the entering particles into a buffer, applies
// the harm through the inventory manager and writes the particles back as spent. An item loss
// raises a flag that a timed routine lowers again.
constexpr float kRemovingSeconds = 3;
}

void ParticleNPCDeath::Describe(engine::TypeBuilder<ParticleNPCDeath>& t) { ENGINE_FIELD(t, soundsManager); }

void ParticleNPCDeath::Awake() {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps) engine::LogWarning(engine::Str("ParticleNPCDeath on \"", gameObject().path(), "\" has no particle system"));
}

void ParticleNPCDeath::OnEnable() {
    engine::ParticleSystem* system = ps.get();
    const int mode = CurrentGameMode();
    if (mode == kGameModeNoEnemies) {
        if (system) system->Stop();
        gameObject().SetActive(false);
        return;
    }
    if (mode == kGameModeDoubled && system && !doubled_) {
        // The scaling changes the system's own settings, so it would pile up at each enabling: a
        // maximum of 100 would become 200, then 400.
        doubled_ = true;
        system->emission.rateOverTime.Scale(2);
        system->main.maxParticles *= 2;
    }
}

void ParticleNPCDeath::OnParticleTrigger() {
    engine::ParticleSystem* system = ps.get();
    if (!system) return;
    const int n = system->GetTriggerParticles(engine::ParticleTriggerEventType::Enter, enter);
    InventoryManager* inventory = InventoryManager::Instance();
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = enter[size_t(i)];
        if (inventory && p.GetCurrentColor(*system).a > kVisibleAlpha) {
            // Tested before removingItem, so the pause after a loss protects items only: with
            // Damage set or nothing carried, a visible particle still leads to DeathScreen, unless
            // the player is already dying.
            if (inventory->Items.empty() || inventory->Dying || inventory->Damage) {
                if (!inventory->Dying) inventory->DeathScreen();
            } else if (!removingItem) {
                removingItem = true;
                if (SoundsManager* sounds = soundsManager.get()) sounds->PlayEyeLost();
                inventory->RemoveItem(inventory->Items.back().get());
                StartRoutine(ClearRemovingItem());
            }
        }
        p.remainingLifetime = -1;  // every entering particle is spent, seen or not
    }
    // The lifetimes were changed only in the buffer; this hands them back to the system.
    system->SetTriggerParticles(engine::ParticleTriggerEventType::Enter, enter);
}

engine::Routine ParticleNPCDeath::ClearRemovingItem() {
    co_await engine::WaitForSeconds(kRemovingSeconds);
    removingItem = false;
}

}  // namespace game
