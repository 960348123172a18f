// Level start and the carried items.
#include "game/items/InventoryManager.h"

#include <algorithm>

#include "game/flow/GameManager.h"
#include "game/persistence/DataInterface.h"

namespace game {

engine::Ref<InventoryManager> InventoryManager::instance_;

void InventoryManager::Awake() { instance_ = this; }

void InventoryManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void InventoryManager::Start() {
    if (auto* gm = GameManager::Instance()) {
        gm->FadeIn(0, false);
        gm->LevelStart();
    }
}

void InventoryManager::AddCollectedItems() {
    SaveData* data = DataInterface::Data();
    if (!data) return;
    if (!data->ItemSbloccati) data->ItemSbloccati.emplace();
    auto& unlocked = *data->ItemSbloccati;
    for (const std::string& item : Items)
        if (std::find(unlocked.begin(), unlocked.end(), item) == unlocked.end()) unlocked.push_back(item);
}

}  // namespace game
