// World items: pick-up on contact, the unlocked tint, the 2.5 s blink.
#include "game/items/Item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/items/ArtGallery.h"
#include "game/items/InventoryManager.h"
#include "game/persistence/DataInterface.h"

namespace game {

namespace {

// Turns contact with the player into a collected item. The trigger handlers filter by tag, death
// state and the Triggered flag, then Item::AddItem passes the interface image to the inventory and
// starts the world blink. TriggerTargetItem takes the same path but calls AddItem on an Item it
// refers to, so both sprites blink, each on its own t, UpdateLerp and animSwitch. Each Awake greys
// a sprite whose identifier the save record already lists.
constexpr float kItemBlinkSeconds = 2.5f;
constexpr float kItemBlinkStep = 0.2f;

void Tint(const engine::Ref<engine::MeshRenderer>& sprite, const engine::Color& c) {
    if (engine::MeshRenderer* r = sprite.get())
        if (engine::Material* m = r->material()) m->SetColor(c);
}

// With no inventory manager this is false, so contact still counts as a pick-up.
bool PlayerIsDying() {
    InventoryManager* inventory = InventoryManager::Instance();
    return inventory && inventory->Dying;
}

// One blink of a world sprite: alternately clear and opaque, clear first, every 0.2 s for 2.5 s; then
// opaque and the object deactivated. Shared by both kinds of item.
template <class T>
engine::Routine BlinkAndVanish(T& self) {
    // t counts the requested waits, not measured time: the passes see 0, 0.2 and so on to 2.4, and
    // the one at 2.6 (UpdateLerp 1.04) ends the loop, which makes 14 passes and 13 waits.
    while (true) {
        self.UpdateLerp = self.t / kItemBlinkSeconds;
        if (self.animSwitch) {
            Tint(self.thisSprite, engine::Color::White());
            self.animSwitch = false;
        } else {
            Tint(self.thisSprite, engine::Color(1, 1, 1, 0));
            self.animSwitch = true;
        }
        if (self.UpdateLerp < 1) {
            self.t += kItemBlinkStep;
            co_await engine::WaitForSeconds(kItemBlinkStep);
            continue;
        }
        // t is a member, so without this reset a later blink would end on its first pass.
        self.t = 0;
        Tint(self.thisSprite, engine::Color::White());
        co_return;
    }
}

}  // namespace

// False also while the save back-end is not ready, since Data() is then null, and when the record
// has no list.
bool IsItemUnlocked(const std::string& identifier) {
    const SaveData* data = DataInterface::Data();
    if (!data || !data->ItemSbloccati || identifier.empty()) return false;
    const auto& unlocked = *data->ItemSbloccati;
    return std::find(unlocked.begin(), unlocked.end(), identifier) != unlocked.end();
}

void Item::Describe(engine::TypeBuilder<Item>& b) {
    ENGINE_FIELD(b, UiItem);
    ENGINE_FIELD(b, thisSprite);
    ENGINE_METHOD(b, AddItem);
}

void Item::CheckAuthoring(const Item& item, engine::SceneCheckReport& report) {
    if (!report.Require(item.UiItem, "UiItem")) return;
    std::string reason;
    // The group lookup below means something only once the gallery is available, so its failure is
    // reported alone.
    if (!ArtGallery::Available(&reason)) {
        report.Problem("UiItem", reason);
        return;
    }
    if (ArtGallery::GroupOf(item.Identifier()) < 0)
        report.Problem("UiItem", "the image \"" + item.Identifier() + "\" belongs to no art group of " + ArtGallery::kFile);
}

std::string Item::Identifier() const {
    engine::ui::Image* image = UiItem.get();
    return image ? image->gameObject().name() : std::string();
}

void Item::Awake() {
    thisSprite = GetComponentInChildren<engine::MeshRenderer>(true);
    if (!UiItem) engine::LogError(engine::Str("Item \"", gameObject().path(), "\" has no UiItem set"));
    if (IsItemUnlocked(Identifier())) Tint(thisSprite, kUnlockedItemTint);
}

void Item::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerIsDying() || Triggered) return;
    // Set before AddItem so that further contacts during the blink don't add the image again.
    Triggered = true;
    AddItem();
}

void Item::AddItem() {
    if (InventoryManager* inventory = InventoryManager::Instance()) inventory->AddItem(UiItem.get());
    else engine::LogWarning(engine::Str("Item \"", gameObject().path(), "\": no inventory manager to take it"));
    StartRoutine(Blink());
}

engine::Routine Item::Blink() {
    co_await BlinkAndVanish(*this);
    // Cleared before deactivation, so an Item that is activated again can be collected again;
    // TriggerTargetItem keeps its flag.
    Triggered = false;
    gameObject().SetActive(false);
}

void TriggerTargetItem::Describe(engine::TypeBuilder<TriggerTargetItem>& b) {
    ENGINE_FIELD(b, item);
    ENGINE_FIELD(b, thisSprite);
}

void TriggerTargetItem::Awake() {
    thisSprite = GetComponentInChildren<engine::MeshRenderer>(true);
    // An unset item is looked up by the name of this object's parent, so the Item must sit on the
    // object Find returns for that name.
    if (!item)
        if (engine::Transform* parent = transform().parent())
            if (engine::GameObject* holder = engine::Find(parent->gameObject().name())) item = holder->GetComponent<Item>();
    if (!item) {
        engine::LogError(engine::Str("TriggerTargetItem \"", gameObject().path(), "\" finds no Item"));
        return;
    }
    if (IsItemUnlocked(item->Identifier())) Tint(thisSprite, kUnlockedItemTint);
}

void TriggerTargetItem::OnEnable() {
    // A collected target never comes back.
    if (Triggered) gameObject().SetActive(false);
}

void TriggerTargetItem::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerIsDying() || Triggered) return;
    Triggered = true;
    // Item::AddItem doesn't test the target's own Triggered flag; only the flag here stops a
    // repeat.
    if (Item* target = item.get()) target->AddItem();
    StartRoutine(Blink());
}

engine::Routine TriggerTargetItem::Blink() {
    co_await BlinkAndVanish(*this);
    gameObject().SetActive(false);
}

}  // namespace game
