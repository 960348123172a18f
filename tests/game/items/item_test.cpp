// Art items in the world: taken on contact once, the darker tint of an item unlocked before, the world
// blink, contacts while dying, and the target that hands over an item from elsewhere.
#include <gtest/gtest.h>

#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/items/Item.h"
#include "tests/game/support/level_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using engine::Color;

namespace {

// A world item at (x, 1, 0) whose inventory image is item image i.
std::string ItemObject(const std::string& name, float x, int image, const std::string& children = "") {
    return R"j({"name": ")j" + name + R"j(", "position": [)j" + std::to_string(x) + R"j(, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]},
        {"type": "Item", "UiItem": {"ref": "InventoryCanvas/Lost/livello 1 ()j" + std::to_string(image) + R"j()", "type": "Image"}}],
      "children": [{"name": "Sprite", "components": [{"type": "MeshFilter", "mesh": "builtin/Cube"},
                                                    {"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]})j" +
           (children.empty() ? "" : "," + children) + "]}";
}

class ItemTest : public test::LevelTest {
protected:
    // The sprite colour of a root item object (found active or not).
    static Color SpriteColor(const char* item) {
        for (engine::GameObject* go : engine::SceneManager::GetActiveScene().rootObjects())
            if (go->name() == item)
                return go->transform().Find("Sprite")->gameObject().GetComponent<engine::MeshRenderer>()->material()->color();
        return {};
    }
    // Moves the player, in a frame that holds a physics step.
    void WalkTo(float x) {
        engine::Find("Player")->transform().SetPosition(engine::Vec3(x, 1, 0));
        Step(1.0 / 40.0);
    }
};

struct TintCase {
    const char* name;
    bool unlockedBefore;
    Color tint;
};

class ItemTintTest : public ItemTest, public ::testing::WithParamInterface<TintCase> {};

TEST_P(ItemTintTest, TakenOnceOnContactThenBlinksAndVanishes) {
    if (GetParam().unlockedBefore) DataInterface::Data()->ItemSbloccati = std::vector<std::string>{"livello 1 (1)"};
    LoadLevel(ItemObject("Item1", 5, 1));
    EXPECT_EQ(SpriteColor("Item1"), GetParam().tint);
    engine::GameObject* world = engine::Find("Item1");
    auto* item = world->GetComponent<Item>();

    WalkTo(5);
    ASSERT_EQ(inventory()->Items.size(), 1u);
    EXPECT_EQ(inventory()->Items[0].get(), ItemImage(1));
    EXPECT_TRUE(item->Triggered);
    EXPECT_EQ(SpriteColor("Item1"), Color(1, 1, 1, 0));  // the first step is clear
    // Walking out and in again during the blink adds nothing.
    WalkTo(0);
    WalkTo(5);
    EXPECT_EQ(inventory()->Items.size(), 1u);

    std::vector<float> alphas{0};
    for (int i = 0; i < 200 && world->activeSelf(); ++i) {
        Step(1.0 / 60.0);
        if (SpriteColor("Item1").a != alphas.back()) alphas.push_back(SpriteColor("Item1").a);
    }
    EXPECT_FALSE(world->activeSelf());
    EXPECT_FALSE(item->Triggered);
    EXPECT_EQ(SpriteColor("Item1"), Color::White());
    // Thirteen steps clear, opaque, clear ... and the last, at 2.6 s, opaque as it goes.
    ASSERT_EQ(alphas.size(), 14u);
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_EQ(alphas[i], i % 2 ? 1.0f : 0.0f) << i;
}

INSTANTIATE_TEST_SUITE_P(Records, ItemTintTest,
                         ::testing::Values(TintCase{"new_item", false, Color(0.85f, 0.3f, 0.25f, 1)},
                                           TintCase{"unlocked_before", true, kUnlockedItemTint}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemTest, ContactsWhileDyingLeaveTheItemInTheWorld) {
    LoadLevel(ItemObject("Item1", 5, 1));
    inventory()->Dying = true;
    WalkTo(5);
    EXPECT_TRUE(inventory()->Items.empty());
    EXPECT_FALSE(engine::Find("Item1")->GetComponent<Item>()->Triggered);
    inventory()->Dying = false;
    WalkTo(0);
    WalkTo(5);
    EXPECT_EQ(inventory()->Items.size(), 1u);
}

TEST_F(ItemTest, ATargetHandsOverItsParentsItemAndNeverComesBack) {
    // The target hangs under the item, far from it: only the target is touched.
    const std::string target = R"j({"name": "Target", "position": [-25, 0, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1]}, {"type": "TriggerTargetItem"},
        {"type": "MeshFilter", "mesh": "builtin/Cube"}, {"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]})j";
    LoadLevel(ItemObject("Item2", 20, 2, target));
    engine::GameObject* world = engine::Find("Item2");
    engine::GameObject* targetObject = engine::Find("Item2/Target");
    ASSERT_NE(targetObject, nullptr);
    auto* tti = targetObject->GetComponent<TriggerTargetItem>();
    ASSERT_EQ(tti->item.get(), world->GetComponent<Item>());

    WalkTo(-5);
    ASSERT_EQ(inventory()->Items.size(), 1u);
    EXPECT_EQ(inventory()->Items[0].get(), ItemImage(2));
    EXPECT_TRUE(tti->Triggered);
    Step(1.0 / 60.0, 170);
    EXPECT_FALSE(world->activeSelf());
    // Shown again, the item is back but its collected target hides at once.
    world->SetActive(true);
    EXPECT_FALSE(targetObject->activeSelf());
    EXPECT_TRUE(tti->Triggered);
}

}  // namespace
