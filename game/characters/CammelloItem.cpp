// Taking the camels' item.
#include "game/characters/CammelloItem.h"

#include "engine/core/log.h"
#include "game/characters/Cammello.h"
#include "game/characters/MostroNPC.h"
#include "game/items/InventoryManager.h"
#include "game/items/Item.h"

namespace game {

namespace {
// Handles a one-time pickup set off by a trigger. The player's entry sends the camels home, sets
// the monster on the player and kills it, awards the item, and then starts a routine that flickers
// the picture and switches its object off. Triggered is the latch that lets the sequence run once;
// the remaining fields are the blink's working state.
void Tint(engine::Renderer* r, const engine::Color& c) {
    if (r)
        if (engine::Material* m = r->material()) m->SetColor(c);
}
}  // namespace

void CammelloItem::Describe(engine::TypeBuilder<CammelloItem>& t) {
    ENGINE_FIELD(t, item);
    ENGINE_FIELD(t, ItemSprite);
    ENGINE_FIELD(t, Cammelli);
    ENGINE_FIELD(t, Mostro);
}

void CammelloItem::CheckAuthoring(const CammelloItem& c, engine::SceneCheckReport& report) {
    report.Require(c.item, "item");
    report.Require(c.ItemSprite, "ItemSprite");
    if (report.Require(c.Mostro, "Mostro") && !c.Mostro->GetComponent<MostroNPC>())
        report.Problem("Mostro", "the object has no MostroNPC");
    for (auto& camel : c.Cammelli)
        if (camel.get() && !camel->GetComponent<Cammello>())
            report.Problem("Cammelli", engine::Str("\"", camel->path(), "\" has no Cammello"));
}

void CammelloItem::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& o = other.gameObject();
    if (!o.CompareTag("Player") || Triggered) return;
    InventoryManager* inventory = InventoryManager::Instance();
    // This comes before the latch is set, so an entry while Dying is set doesn't use up the item;
    // without an inventory the pickup goes ahead.
    if (inventory && inventory->Dying) return;
    // Latched before any effect, so a further entry can't award the item twice.
    Triggered = true;
    StopAllRoutines();
    for (auto& ref : Cammelli)
        if (engine::GameObject* camel = ref.get())
            if (auto* c = camel->GetComponent<Cammello>()) c->GoHome();
    if (engine::GameObject* m = Mostro.get()) {
        if (auto* monster = m->GetComponent<MostroNPC>()) {
            monster->FollowPlayer(o.transform().position());
            monster->Death();
        }
    }
    if (Item* i = item.get()) i->AddItem();
    else engine::LogWarning(engine::Str("CammelloItem \"", gameObject().path(), "\" has no item to award"));
    StartRoutine(Blink());
}

engine::Routine CammelloItem::Blink() {
    t = 0;
    animSwitch = false;
    while (true) {
        // Time is counted in steps of 0.2: at 2.4 the fraction is 0.96 and the blink goes on, at
        // 2.6 it is 1.04 and ends.
        UpdateLerp = t / kBlinkSeconds;
        Tint(ItemSprite.get(), engine::Color(1, 1, 1, animSwitch ? 1.0f : 0.0f));
        animSwitch = !animSwitch;
        if (UpdateLerp >= 1) {
            t = 0;
            // Leaves the picture opaque whichever half of the flicker came last.
            Tint(ItemSprite.get(), engine::Color::White());
            if (engine::Renderer* r = ItemSprite.get()) r->gameObject().SetActive(false);
            co_return;
        }
        t += kBlinkStep;
        co_await engine::WaitForSeconds(kBlinkStep);
    }
}

}  // namespace game
