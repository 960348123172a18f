// The level's inventory manager. This first version starts the level (fade in, level start) and keeps
// the carried items for the level end; hits, death and the carried-item display come with the items work.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class InventoryManager : public engine::Behaviour {
public:
    bool Dying = false;
    bool Damage = false;
    std::vector<std::string> Items;  // identifiers of the carried art items, in pick-up order

    static InventoryManager* Instance() { return instance_.get(); }
    // Adds the carried items to the save record's unlocked items (each once). Nothing is written here.
    void AddCollectedItems();

    static void Describe(engine::TypeBuilder<InventoryManager>& t) { ENGINE_FIELD(t, Items); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Ref<InventoryManager> instance_;
};

}  // namespace game
