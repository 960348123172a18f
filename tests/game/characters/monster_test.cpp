// The desert's monster and camels: the roam between markers, the chase of what it sees or meets, the
// cone switched by its zone, and, when the camels' item is taken, the camels walking home and the
// monster tumbling away under a weak gravity.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/Cammello.h"
#include "game/characters/CammelloItem.h"
#include "game/characters/LineOfSightMostro.h"
#include "game/characters/MostroNPC.h"
#include "game/items/Item.h"
#include "game/player/CustomGravity.h"
#include "game/world/Billboarder.h"
#include "game/world/PlayerBillboards.h"
#include "tests/game/characters/wanderer_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using engine::Vec3;

namespace {

// Three markers around the monster's ground, a zone around it, and the monster with its cone, sprite
// (carrying both billboards) and falling sound.
std::string Desert(const std::string& more = "") {
    const std::string markers = test::MarkerObject("M1", -15, 10) + "," + test::MarkerObject("M2", 15, 10) + "," +
                                test::MarkerObject("M3", 0, 25);
    const std::string monster = test::WalkerObject("Monster", 0, 10, R"(
        {"type": "MostroNPC", "Sprite": {"ref": "Monster/Sprite", "type": "SpriteRenderer"}, "Caduta": "audio/effects/MonsterFall.ogg",
         "WayPoints": [{"ref": "M1"}, {"ref": "M2"}, {"ref": "M3"}, {"ref": "M3"}]})",
        6, R"({"name": "Sprite", "components": [{"type": "SpriteRenderer"}, {"type": "MostroBillboard"}, {"type": "Billboarder", "enabled": false}]},
              {"name": "Body", "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.6}]},
              {"name": "Voice", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true, "volume": 0.3}]},
              {"name": "Cone", "active": false, "components": [{"type": "LineOfSightMostro", "viewRadius": 12, "viewAngle": 120,
                                                                 "targetMask": ["Player"]}]})");
    const std::string zone = R"({"name": "Zone", "position": [0, 1, 10], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [60, 4, 40]},
        {"type": "CheckCane", "cane": {"ref": "Monster"}, "LineOfSight": {"ref": "Monster/Cone"}}]})";
    return markers + "," + monster + "," + zone + (more.empty() ? "" : "," + more);
}

class MonsterTest : public test::WandererTest {
protected:
    void SetUp() override { LoadLevel(Desert(), test::PlayerObject(0, -30)); }
    static MostroNPC* Monster() { return Get<MostroNPC>("Monster"); }
    static Vec3 Heading() { return Agent("Monster")->destination(); }
    static Vec3 At(const std::string& path) { return engine::Find(path)->transform().position(); }
};

TEST_F(MonsterTest, RoamsFromMarkerToAnotherDrawnEvenlyAmongTheOthers) {
    MostroNPC* m = Monster();
    ASSERT_TRUE(m->destination);
    EXPECT_NEAR(glm::distance(Heading(), At(m->destination->name())), 0, 0.5f);
    // Reaching its destination sends it on, never to the marker reached.
    for (int i = 0; i < 12; ++i) {
        const std::string reached = m->destination->name();
        Visit("Monster", reached);
        ASSERT_NE(m->destination->name(), reached);
        EXPECT_NEAR(glm::distance(Heading(), At(m->destination->name())), 0, 0.5f);
    }
    // Each other marker about as often, however often a marker is listed (M3 is listed twice).
    std::map<std::string, int> next;
    for (int i = 0; i < 400; ++i) {
        m->SetDestination(engine::Find("M1"));
        ++next[m->destination->name()];
    }
    ASSERT_EQ(next.size(), 2u);
    EXPECT_NEAR(next["M2"] / 400.0, 0.5, 0.08);
    // A marker that is not its destination changes nothing.
    const std::string d = m->destination->name();
    const std::string other = d == "M1" ? "M2" : "M1";
    Visit("Monster", other);
    EXPECT_EQ(m->destination->name(), d);
}

TEST_F(MonsterTest, ChasesThePlayerItMeetsOrSeesAndIgnoresRequestsWhileItsAgentIsOff) {
    Place("Player", 0.5f, 1, 10);
    EXPECT_NEAR(glm::distance(Heading(), Vec3(0.5f, 1, 10)), 0, 0.6f);
    Place("Player", 0, 1, -30);

    // Inside its zone the cone is on; the cone it drives sends it after the player it sees.
    auto* cone = Get<LineOfSightMostro>("Monster/Cone");
    ASSERT_TRUE(cone->gameObject().activeSelf());
    Agent("Monster")->speed = 0;
    const Vec3 facing = engine::Find("Monster")->transform().forward();
    const Vec3 seenAt = At("Monster") + facing * 6.0f;
    Place("Player", seenAt.x, 1, seenAt.z);
    Step(1.0 / 60.0, 20);
    ASSERT_TRUE(cone->Chasing);
    EXPECT_NEAR(glm::distance(Heading(), seenAt), 0, 0.6f);

    Agent("Monster")->SetEnabled(false);
    const std::string d = Monster()->destination->name();
    Monster()->FollowPlayer(Vec3(-20, 1, -20));
    Monster()->SetDestination(Monster()->destination.get());
    EXPECT_EQ(Monster()->destination->name(), d);
}

TEST_F(MonsterTest, ItsConeIsOnInsideItsZoneAndSixSecondsAfterItLeaves) {
    Agent("Monster")->speed = 0;  // it goes only where it is put
    engine::GameObject* cone = &engine::Find("Monster")->transform().Find("Cone")->gameObject();
    ASSERT_TRUE(cone->activeSelf());  // it was inside from the start
    test::LogCapture log;
    Place("Monster", 0, 1, 40);
    EXPECT_GE(log.Count("cane è uscito"), 1);
    Step(0.1, 55);
    EXPECT_TRUE(cone->activeSelf());
    // Back in before the six seconds are out: the timer is dropped.
    Place("Monster", 0, 1, 10);
    EXPECT_GE(log.Count("cane è entrato"), 1);
    Step(0.1, 20);
    EXPECT_TRUE(cone->activeSelf());
    // Out for good: off after six seconds, and the monster is sent on from its destination.
    Place("Monster", 0, 1, 40);
    const std::string d = Monster()->destination->name();
    Step(0.1, 58);
    EXPECT_TRUE(cone->activeSelf());
    Step(0.1, 3);
    EXPECT_FALSE(cone->activeSelf());
    EXPECT_NE(Monster()->destination->name(), d);
}

// The camels' train: two camels following the monster, their item, and the player's inventory.
class CamelTest : public test::WandererTest {
protected:
    static std::string Camel(const std::string& name, float x, float z) {
        return test::WalkerObject(name, x, z, R"({"type": "Animator"},
            {"type": "Cammello", "animator": {"ref": ")" + name + R"(", "type": "Animator"}, "Mostro": {"ref": "Monster"},
             "EndDestination": {"ref": "Home"}})", 8);
    }
    void SetUp() override {
        const std::string item = R"j({"name": "Item", "position": [30, 1, -30], "components": [
            {"type": "Item", "UiItem": {"ref": "InventoryCanvas/Lost/livello 1 (1)", "type": "Image"}}]},
            {"name": "CamelItem", "position": [-25, 1, -25], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
              {"type": "CammelloItem", "item": {"ref": "Item", "type": "Item"}, "ItemSprite": {"ref": "Camel1/Picture", "type": "MeshRenderer"},
               "Mostro": {"ref": "Monster"}, "Cammelli": [{"ref": "Camel1"}, {"ref": "Camel2"}]}]},
            {"name": "Home", "position": [30, 1, 30]})j";
        std::string camel1 = Camel("Camel1", -8, 0);
        camel1.insert(camel1.size() - 1, R"(, "children": [{"name": "Picture", "components": [{"type": "MeshFilter", "mesh": "builtin/Quad"},
                                                   {"type": "MeshRenderer", "materials": ["materials/Pillar.json"]}]}])");
        LoadLevel(Desert(camel1 + "," + Camel("Camel2", 8, 0) + "," + item), test::PlayerObject(0, -30));
    }
    static Cammello* CamelAt(const std::string& name) { return Get<Cammello>(name); }
    void Take() { Place("Player", -25, 1, -25); }
};

TEST_F(CamelTest, CamelsFollowTheMonsterEverySecondWithTheirPaceDrivingTheAnimator) {
    Step(0.1, 30);
    for (const char* c : {"Camel1", "Camel2"}) {
        EXPECT_LT(glm::distance(engine::Find(c)->transform().position(), engine::Find("Monster")->transform().position()), 5) << c;
        auto* animator = Get<engine::Animator>(c);
        EXPECT_FLOAT_EQ(animator->speed, 0.7f * CamelAt(c)->Velocity) << c;
        EXPECT_GE(animator->speed, 0.0f);
        EXPECT_LE(animator->speed, 0.7f);
    }
    // Standing still: the animator stands still.
    Agent("Camel1")->SetEnabled(false);
    Step(0.1, 3);
    EXPECT_FLOAT_EQ(Get<engine::Animator>("Camel1")->speed, 0.0f);
}

TEST_F(CamelTest, TakingTheItemSendsTheCamelsHomeAwardsTheItemAndBlinksThePictureOut) {
    Take();
    EXPECT_TRUE(Get<CammelloItem>("CamelItem")->Triggered);
    ASSERT_EQ(inventory()->Items.size(), 1u);
    EXPECT_EQ(inventory()->Items[0].get(), ItemImage(1));
    // The monster runs at the player.
    EXPECT_NEAR(glm::distance(Agent("Monster")->destination(), Vec3(-25, 1, -25)), 0, 0.6f);
    // The picture: clear first, then opaque, alternating every 0.2 s, gone after 2.6 s.
    auto* picture = engine::Find("Camel1/Picture")->GetComponent<engine::MeshRenderer>();
    EXPECT_FLOAT_EQ(picture->material()->color().a, 0.0f);
    Step(0.2, 1);
    EXPECT_FLOAT_EQ(picture->material()->color().a, 1.0f);
    Step(0.2, 12);
    EXPECT_FALSE(picture->gameObject().activeSelf());
    EXPECT_EQ(picture->material()->color(), engine::Color::White());

    // The camels walk home and stop 8 units short; the monster no longer leads them.
    Step(0.1, 80);
    for (const char* c : {"Camel1", "Camel2"}) {
        EXPECT_FLOAT_EQ(Agent(c)->stoppingDistance, 8) << c;
        const Vec3 p = engine::Find(c)->transform().position();
        EXPECT_NEAR(glm::distance(Vec3(p.x, 1, p.z), Vec3(30, 1, 30)), 8, 0.6f) << c;
    }
    // A second visit awards nothing more.
    Place("Player", 0, 1, -30);
    Take();
    EXPECT_EQ(inventory()->Items.size(), 1u);
}

TEST_F(CamelTest, TheMonsterTumblesUnderAWeakGravityAndVanishesAbout24AndAHalfSecondsLater) {
    engine::GameObject* monster = engine::Find("Monster");
    auto* body = monster->GetComponent<engine::Rigidbody>();
    engine::GameObject* sprite = &monster->transform().Find("Sprite")->gameObject();
    auto* voice = monster->transform().Find("Voice")->gameObject().GetComponent<engine::AudioSource>();
    auto* capsule = monster->transform().Find("Body")->gameObject().GetComponent<engine::CapsuleCollider>();
    Take();
    Step(0.1, 24);  // 2.4 s
    EXPECT_TRUE(body->isKinematic);
    EXPECT_TRUE(Agent("Monster")->enabled());
    Step(0.1, 2);  // 2.6 s: the tumble
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    EXPECT_NE(monster->GetComponent<CustomGravity>(), nullptr);
    EXPECT_FALSE(Agent("Monster")->enabled());
    EXPECT_FALSE(sprite->GetComponent<MostroBillboard>()->enabled());
    EXPECT_TRUE(sprite->GetComponent<Billboarder>()->enabled());
    Step(0.1, 5);
    EXPECT_GT(glm::length(body->angularVelocity()), 0.1f);
    EXPECT_FALSE(voice->isPlaying());
    Step(0.1, 56);  // 8.7 s: the fall is heard
    ASSERT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->clip, monster->GetComponent<MostroNPC>()->Caduta);
    EXPECT_FALSE(voice->loop);
    EXPECT_FLOAT_EQ(voice->spatialBlend, 0.7f);
    EXPECT_FLOAT_EQ(voice->volume, 0.8f);
    EXPECT_TRUE(capsule->enabled());
    Step(0.1, 10);  // 9.7 s
    EXPECT_FALSE(capsule->enabled());
    // Without the capsule it sinks under the weak gravity, far slower than a free fall.
    const float y0 = monster->transform().position().y;
    const Vec3 v0 = body->velocity();
    Step(0.1, 10);
    const float fallen = y0 - monster->transform().position().y;
    EXPECT_GT(fallen, 0.0f);
    EXPECT_LT(fallen, -v0.y * 1.0f + 0.5f * 2.0f);  // under 2 units/s² of pull
    Step(0.1, 135);  // 24.2 s
    ASSERT_NE(engine::Find("Monster"), nullptr);
    Step(0.1, 4);
    EXPECT_EQ(engine::Find("Monster"), nullptr);
}

TEST_F(CamelTest, ADyingPlayerTakesNothing) {
    inventory()->DeathScreen();
    Take();
    EXPECT_FALSE(Get<CammelloItem>("CamelItem")->Triggered);
    EXPECT_TRUE(Agent("Camel1")->enabled());
    EXPECT_FLOAT_EQ(Agent("Camel1")->stoppingDistance, 0);
}

}  // namespace
