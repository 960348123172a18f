// Collectible art items in the world: walking into one hands its interface image to the inventory;
// the world sprite blinks and vanishes. TriggerTargetItem hands over an item from elsewhere.
#pragma once

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_check.h"
#include "engine/ui/graphic.h"

namespace game {

// The tint of an item unlocked in an earlier run.
inline constexpr engine::Color kUnlockedItemTint{0.4f, 0.4f, 0.4f, 1};

class Item : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> UiItem;  // the inventory image; its object name is the identifier
    bool Triggered = false;                 // picked up, blink running
    float t = 0;
    float UpdateLerp = 0;
    engine::Ref<engine::MeshRenderer> thisSprite;
    bool animSwitch = false;

    // Hands the item to the inventory and begins the world blink (also for awards without contact).
    void AddItem();
    // The item's identifier ("" without an image).
    std::string Identifier() const;

    static void Describe(engine::TypeBuilder<Item>& t);
    // The image is required, and its name must be an identifier of the gallery.
    static void CheckAuthoring(const Item& item, engine::SceneCheckReport& report);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Blink();
};

class TriggerTargetItem : public engine::Behaviour {
public:
    engine::Ref<Item> item;
    bool Triggered = false;
    float t = 0;
    float UpdateLerp = 0;
    bool animSwitch = false;
    engine::Ref<engine::MeshRenderer> thisSprite;

    static void Describe(engine::TypeBuilder<TriggerTargetItem>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Blink();
};

// True when the save record lists the identifier among the unlocked items.
bool IsItemUnlocked(const std::string& identifier);

}  // namespace game
