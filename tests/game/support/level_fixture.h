// A small level for item and character tests: a floor, the inventory's interface (containers, three
// item images, the death background, a shaking element with its hit overlay), a camera with the pixel
// effect, the inventory manager and a player with a character controller.
#pragma once

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/items/CameraShake.h"
#include "game/items/InventoryManager.h"
#include "game/persistence/DataInterface.h"
#include "game/rendering/PixelNostalgia.h"
#include "tests/game/support/game_fixture.h"

namespace test {

// The interface, the camera and the floor. Item images: Canvas/Lost/"livello 1 (1)" ... (3), inactive.
inline std::string LevelInterfaceObjects() {
    std::string images;
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) images += ",";
        images += R"j({"name": "livello 1 ()j" + std::to_string(i) + R"j()", "active": false, "components": [
            {"type": "RectTransform", "anchoredPosition": [)j" + std::to_string(10 * i) + R"j(, 20], "sizeDelta": [32, 32]},
            {"type": "Image"}]})j";
    }
    return R"(
  {"name": "Floor", "layer": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [80, 1, 80]}]},
  {"name": "InventoryCanvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Items", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [100, -50]}]},
    {"name": "Lost", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0]}], "children": [)" + images + R"(]},
    {"name": "Sfondo", "active": false, "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]}, {"type": "Image"}]},
    {"name": "Shake", "components": [{"type": "RectTransform", "anchoredPosition": [5, 7]},
        {"type": "CameraShake", "duration": 0.5, "strength": 10, "vibrato": 10, "rand": 90, "_hit": {"ref": "InventoryCanvas/Shake/Hit", "type": "Image"}}],
     "children": [{"name": "Hit", "components": [{"type": "RectTransform"}, {"type": "Image", "enabled": false}]}]}
  ]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "PixelNostalgia"}]})";
}

// The inventory manager wired to the interface above.
inline const char* kInventoryObject = R"(
  {"name": "Inventory", "components": [{"type": "InventoryManager",
      "UiItemsContainer": {"ref": "InventoryCanvas/Items", "type": "RectTransform"},
      "InactiveItemContainer": {"ref": "InventoryCanvas/Lost", "type": "RectTransform"},
      "SfondoMorte": {"ref": "InventoryCanvas/Sfondo", "type": "Image"},
      "Sfondo": [0.3, 0, 0.1, 1],
      "pixelNostalgia": {"ref": "Main Camera", "type": "PixelNostalgia"}}]})";

// A player on the floor at (x, 1, z), tagged and layered as the game expects.
inline std::string PlayerObject(float x = 0, float z = 0, const std::string& components = R"({"type": "FirstPersonDrifter"})") {
    return R"({"name": "Player", "tag": "Player", "layer": "Player", "position": [)" + std::to_string(x) + ", 1, " + std::to_string(z) +
           R"(], "components": [{"type": "CharacterController", "height": 2, "radius": 0.5})" +
           (components.empty() ? "" : "," + components) + "]}";
}

class LevelTest : public GameTest {
protected:
    LevelTest() {
        game::DataInterface::Initialize();
        game::DataInterface::Load();
    }

    // Loads the interface, the inventory, the player and the given objects (JSON array members).
    void LoadLevel(const std::string& objects = "", const std::string& player = PlayerObject()) {
        std::string json = "{\"objects\": [" + LevelInterfaceObjects() + "," + kInventoryObject + "," + player +
                           (objects.empty() ? "" : "," + objects) + "]}";
        LoadSceneText("ItemsLevel", json);
        Step(1.0 / 40.0);  // the inventory starts the level; a physics step sees where everything stands
    }

public:
    game::InventoryManager* inventory() const { return game::InventoryManager::Instance(); }
    // Item image i (1..3), wherever it is now.
    static engine::ui::Image* ItemImage(int i) {
        engine::GameObject* canvas = engine::Find("InventoryCanvas");
        const std::string name = "livello 1 (" + std::to_string(i) + ")";
        for (const char* container : {"Lost", "Items"})
            if (engine::Transform* t = canvas->transform().Find(std::string(container) + "/" + name))
                return t->gameObject().GetComponent<engine::ui::Image>();
        return nullptr;
    }
    static engine::ui::Image* Sfondo() { return engine::Find("InventoryCanvas")->transform().Find("Sfondo")->gameObject().GetComponent<engine::ui::Image>(); }
    static game::PixelNostalgia* Effect() { return engine::Find("Main Camera")->GetComponent<game::PixelNostalgia>(); }
    static int Dither() { return Effect()->settings().ditherSeparation; }
    // Picks up items 1..n in order.
    void Carry(int n) {
        for (int i = 1; i <= n; ++i) inventory()->AddItem(ItemImage(i));
    }
};

}  // namespace test
