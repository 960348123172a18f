// The item the camels carry: when the player walks into it the camels walk home, the monster runs at
// the player and dies, the item is awarded and the picture on the camel blinks out.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_check.h"

namespace game {

class Item;

class CammelloItem : public engine::Behaviour {
public:
    static constexpr float kBlinkSeconds = 2.5f;
    static constexpr float kBlinkStep = 0.2f;

    engine::Ref<Item> item;                      // awarded when taken
    engine::Ref<engine::Renderer> ItemSprite;    // the picture on the camel, blinked out
    std::vector<engine::Ref<engine::GameObject>> Cammelli;  // camels sent home
    engine::Ref<engine::GameObject> Mostro;      // the monster that dies
    bool Triggered = false;
    float t = 0;
    float UpdateLerp = 0;
    bool animSwitch = false;

    static void Describe(engine::TypeBuilder<CammelloItem>& t);
    static void CheckAuthoring(const CammelloItem& c, engine::SceneCheckReport& report);

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Blink();
};

}  // namespace game
