// The inventory: the pick-up blink and fade-out, the lose-an-item flash with its dither pulse and the
// hit feedback, the death sequence and the restart, the items added to the unlocked ones at the end.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "game/flow/GameManager.h"
#include "game/items/CameraShake.h"
#include "game/player/FirstPersonDrifter.h"
#include "game/player/GhostLook.h"
#include "tests/game/support/level_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;
using engine::Color;

namespace {

constexpr double kFrame = 1.0 / 120.0;

class InventoryTest : public test::LevelTest {
protected:
    // Steps frames of kFrame for the given seconds, calling probe after each.
    void Run(double seconds, const std::function<void()>& probe = {}) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) {
            Step(kFrame);
            if (probe) probe();
        }
    }
};

// The alpha values an image takes, each change once.
struct AlphaTrace {
    std::vector<float> values;
    void Sample(const engine::ui::Image* image) {
        const float a = image->color.a;
        if (values.empty() || values.back() != a) values.push_back(a);
    }
};

TEST_F(InventoryTest, PickUpBlinksFourteenStepsThenTheCarriedItemsFadeOut) {
    LoadLevel();
    engine::ui::Image* image = test::LevelTest::ItemImage(1);
    const engine::ui::Rect before = image->GetComponent<engine::ui::RectTransform>()->WorldRect();
    inventory()->AddItem(image);
    ASSERT_EQ(inventory()->Items.size(), 1u);
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_EQ(image->transform().parent(), &engine::Find("InventoryCanvas/Items")->transform());
    EXPECT_EQ(image->GetComponent<engine::ui::RectTransform>()->WorldRect().min(), before.min());  // kept on screen

    // Clear first, then opaque, every 0.2 s; the fourteenth step, at 2.6 s, begins the fade-out.
    AlphaTrace trace;
    trace.Sample(image);
    double fadeBegan = -1;
    const double start = engine::Time::GameTimeExact();
    Run(4.2, [&] {
        trace.Sample(image);
        if (fadeBegan < 0 && image->color.a > 0 && image->color.a < 1) fadeBegan = engine::Time::GameTimeExact() - start;
    });
    ASSERT_GT(trace.values.size(), 30u);
    for (size_t i = 0; i < 13; ++i) EXPECT_EQ(trace.values[i], i % 2 ? 1.0f : 0.0f) << i;
    EXPECT_NEAR(fadeBegan, 2.6, 1.5 * kFrame);
    for (size_t i = 14; i < trace.values.size(); ++i) EXPECT_LT(trace.values[i], trace.values[i - 1]) << i;
    EXPECT_EQ(image->color.a, 0.0f);
}

TEST_F(InventoryTest, ASecondPickUpShowsBothAndLetsTheFirstBlinkRunOn) {
    LoadLevel();
    engine::ui::Image* first = ItemImage(1);
    engine::ui::Image* second = ItemImage(2);
    inventory()->AddItem(first);
    Run(1.0);
    inventory()->AddItem(second);
    EXPECT_EQ(first->color, Color::White());
    EXPECT_EQ(second->color, Color(1, 1, 1, 0));  // its own first step
    AlphaTrace a;
    Run(1.0, [&] { a.Sample(first); });
    EXPECT_GE(a.values.size(), 4u);  // still blinking
    // Each blink ends in a fade of every carried image.
    Run(3.5);
    EXPECT_EQ(first->color.a, 0.0f);
    EXPECT_EQ(second->color.a, 0.0f);
}

struct FlashCase {
    const char* name;
    int carried;
    double hitAfter;  // seconds after the last pick-up
    int dither;       // dither strength in force at the hit
};

class FlashTest : public InventoryTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(FlashTest, TheLastItemFlashesRedTenStepsWithTheDitherPulseAndGoes) {
    const FlashCase& c = GetParam();
    LoadLevel();
    Carry(c.carried);
    Run(c.hitAfter);
    Effect()->settings().ditherSeparation = c.dither;
    engine::ui::Image* lost = ItemImage(c.carried);
    engine::Component* hit = engine::Find("InventoryCanvas/Shake")->transform().Find("Hit")->gameObject().GetComponent<engine::ui::Image>();

    struct Blink {
        bool on;
        int dither;
        bool hitEnabled;
        Color color;
        double time;
    };
    std::vector<Blink> blinks;
    inventory()->OnBlink.Subscribe([&](bool on) {
        blinks.push_back({on, Dither(), hit->enabled(), lost->color, engine::Time::GameTimeExact()});
    });
    int hits = 0;
    inventory()->OnPlayerHitted.Subscribe([&] { ++hits; });
    const double start = engine::Time::GameTimeExact();
    inventory()->RemoveItem(lost);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(inventory()->Damage);
    ASSERT_EQ(inventory()->Items.size(), size_t(c.carried - 1));
    for (int i = 1; i < c.carried; ++i) EXPECT_EQ(inventory()->Items[size_t(i - 1)].get(), ItemImage(i));

    Run(2.7);
    ASSERT_EQ(blinks.size(), 10u);
    double wait = 2.5;
    EXPECT_EQ(blinks[0].time, start);
    for (size_t i = 0; i < blinks.size(); ++i) {
        const bool red = i % 2 == 0;
        EXPECT_EQ(blinks[i].on, red) << i;
        EXPECT_EQ(blinks[i].hitEnabled, red) << i;
        EXPECT_EQ(blinks[i].dither, red ? 150 : c.dither) << i;
        EXPECT_EQ(blinks[i].color.r, 1.0f);
        EXPECT_EQ(blinks[i].color.g, 0.0f);
        if (!red) {
            EXPECT_EQ(blinks[i].color.a, 0.0f) << i;
        }
        // The flashes speed up: 1/2.7 s, 1/2.9 s, ... apart (each wait ends in the first frame after it).
        if (i > 0) {
            EXPECT_GE(blinks[i].time - blinks[i - 1].time, 1.0 / wait - 1e-6) << i;
            EXPECT_LT(blinks[i].time - blinks[i - 1].time, 1.0 / wait + kFrame) << i;
        }
        wait += 0.2;
    }
    EXPECT_NEAR(blinks[0].color.a, 1.0f, 1e-6f);
    EXPECT_LT(blinks[8].color.a, blinks[2].color.a);
    EXPECT_EQ(Dither(), c.dither);
    EXPECT_FALSE(inventory()->Damage);
    EXPECT_FALSE(lost->gameObject().activeSelf());
    EXPECT_EQ(lost->transform().parent(), &engine::Find("InventoryCanvas/Lost")->transform());
    EXPECT_EQ(lost->transform().localScale(), engine::Vec3(1));
}

INSTANTIATE_TEST_SUITE_P(Hits, FlashTest,
                         ::testing::Values(FlashCase{"after_the_blink", 2, 5.0, 256}, FlashCase{"during_its_blink", 1, 0.5, 40},
                                           FlashCase{"of_three_carried", 3, 3.0, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, EveryHitShakesTheElementOnceFromWhereItWasRecorded) {
    LoadLevel();
    auto* rect = engine::Find("InventoryCanvas/Shake")->GetComponent<engine::ui::RectTransform>();
    auto* shake = engine::Find("InventoryCanvas/Shake")->GetComponent<CameraShake>();
    EXPECT_EQ(shake->_startPosition, engine::Vec2(5, 7));
    Carry(1);
    inventory()->RemoveItem(ItemImage(1));
    EXPECT_TRUE(shake->_isShaking);
    bool moved = false;
    Run(0.3, [&] { moved = moved || rect->anchoredPosition != engine::Vec2(5, 7); });
    EXPECT_TRUE(moved);
    // A death mid-shake starts it again from the recorded place, and it ends there.
    inventory()->DeathScreen();
    EXPECT_EQ(rect->anchoredPosition, engine::Vec2(5, 7));
    Run(0.45);
    EXPECT_TRUE(shake->_isShaking);
    Run(0.1);
    EXPECT_FALSE(shake->_isShaking);
    EXPECT_EQ(rect->anchoredPosition, engine::Vec2(5, 7));
}

struct DeathCase {
    const char* name;
    std::string playerComponents;
    bool duringFlash;   // the death begins during a red step
    int restored;       // dither value brought back
};

class DeathTest : public InventoryTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, DissolvesShowsTheBackgroundRestoresTheDitherAndReloads) {
    const DeathCase& c = GetParam();
    LoadLevel("", test::PlayerObject(0, 0, c.playerComponents));
    if (c.duringFlash) {
        Carry(1);
        inventory()->RemoveItem(ItemImage(1));
        ASSERT_EQ(Dither(), 150);
    }
    engine::GameObject* player = engine::Find("Player");
    // The effect's settings record outlives the reload, so the value reached before it can be read.
    std::shared_ptr<PixelNostalgiaSettings> settings = Effect()->_settings;
    ASSERT_TRUE(settings);
    test::LogCapture log;
    bool reloaded = false;
    int token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene&, engine::LoadSceneMode) { reloaded = true; });
    Step(kFrame);  // the sequence's first step adds the frame time it is called in
    inventory()->DeathScreen();
    EXPECT_TRUE(inventory()->Dying);
    if (auto* move = player->GetComponent<FirstPersonDrifter>()) {
        EXPECT_FALSE(move->enabled());
    }
    if (auto* ghost = player->GetComponentInChildren<GhostLook>(true)) {
        EXPECT_FALSE(ghost->enabled());
    }
    EXPECT_EQ(Dither(), 100);

    // Dissolve: from 100 down to 1 over 3 s, then the background in its colour. A flash may still be
    // pulsing over the first 2.6 s, so the dissolve is read after it.
    std::vector<int> dissolve;
    Run(2.98, [&] { dissolve.push_back(Dither()); });
    for (size_t i = c.duringFlash ? 330 : 1; i < dissolve.size(); ++i) EXPECT_LE(dissolve[i], dissolve[i - 1]);
    EXPECT_LE(dissolve.back(), 2);
    EXPECT_FALSE(Sfondo()->gameObject().activeSelf());
    Run(0.02);
    EXPECT_EQ(Dither(), 1);
    EXPECT_TRUE(Sfondo()->gameObject().activeSelf());
    EXPECT_EQ(Sfondo()->color, Color(0.3f, 0, 0.1f, 1));

    // Restore: slow at first ((t/3)^6), reaching the value in force when the death began.
    Run(1.5);
    EXPECT_NEAR(Dither(), 1 + (c.restored - 1) / 64.0, 1.5);
    EXPECT_TRUE(inventory()->Dying);
    EXPECT_FALSE(reloaded);
    Run(1.5 + 2 * kFrame);
    EXPECT_EQ(log.Count("fine animazione"), 1);
    EXPECT_TRUE(reloaded);  // no game manager here: the scene is loaded again directly
    EXPECT_TRUE(log.Has("InventoryManager: no game manager; the scene is loaded again directly", engine::LogLevel::Warning));
    EXPECT_EQ(settings->ditherSeparation, c.restored);
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
}

INSTANTIATE_TEST_SUITE_P(
    Players, DeathTest,
    ::testing::Values(DeathCase{"walking_player", R"({"type": "FirstPersonDrifter"})", false, 256},
                      DeathCase{"ghost_camera", R"({"type": "GhostLook"})", false, 256},
                      DeathCase{"during_a_red_flash", R"({"type": "FirstPersonDrifter"})", true, 150}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Dying in a level loaded by the game manager: the level loads again, and the dither restorer of the
// new level shows the death background and fades it to clear. The restorer may come before or after
// the inventory manager in the scene.
class RestartTest : public test::GameTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        BootToHome();
        const std::string dither = R"({"name": "Dither", "components": [{"type": "LerpDitheringOverTime", "Seconds": 1,
            "EndDitheringValue": 200, "pixelNostalgia": {"ref": "Main Camera", "type": "PixelNostalgia"}}]})";
        const bool before = GetParam();
        std::string json = "{\"objects\": [" + test::LevelInterfaceObjects() + "," + (before ? dither + "," : "") +
                           test::kInventoryObject + "," + test::PlayerObject() + (before ? "" : "," + dither) + "]}";
        engine::SceneManager::AddSceneSource("ItemsRestartLevel", json);
        gm = GameManager::Instance();
        gm->_gameScenes[0] = "ItemsRestartLevel";
        gm->LoadLevel(0);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "ItemsRestartLevel" && !gm->loadingNextLevel; }, 10));
        Step(1.0 / 60.0);
    }
    GameManager* gm = nullptr;
};

TEST_P(RestartTest, DyingReloadsTheLevelAndTheDeathBackgroundFadesToClearOverFourSeconds) {
    engine::ui::Image* before = test::LevelTest::Sfondo();
    EXPECT_FALSE(before->gameObject().activeSelf());
    int loads = 0;
    int token = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene& s, engine::LoadSceneMode) {
        if (s.name() == "ItemsRestartLevel") ++loads;
    });
    InventoryManager::Instance()->DeathScreen();
    ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 7));
    engine::SceneManager::sceneLoaded().Unsubscribe(token);
    EXPECT_FALSE(gm->RestartingLevel);  // seen and cleared by the new level
    EXPECT_EQ(gm->CurrentSceneIndex(), 0);

    engine::ui::Image* sfondo = test::LevelTest::Sfondo();
    ASSERT_NE(sfondo, before);
    EXPECT_TRUE(sfondo->gameObject().activeSelf());
    EXPECT_EQ(sfondo->color, Color(0.3f, 0, 0.1f, 1));
    Step(1.0 / 60.0, 120);
    EXPECT_NEAR(sfondo->color.a, 0.5f, 0.02f);
    EXPECT_EQ(sfondo->color.r, 0.3f);
    Step(1.0 / 60.0, 121);
    EXPECT_EQ(sfondo->color.a, 0.0f);
    EXPECT_TRUE(sfondo->gameObject().activeSelf());  // stays, transparent
    EXPECT_FALSE(InventoryManager::Instance()->Dying);
    EXPECT_TRUE(InventoryManager::Instance()->Items.empty());
}

INSTANTIATE_TEST_SUITE_P(RestorerPlace, RestartTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "restorer_first" : "inventory_first"; });

struct CollectCase {
    const char* name;
    std::optional<std::vector<std::string>> unlocked;  // before the level end
    int carried;
    std::vector<std::string> after;
};

class CollectTest : public test::LevelTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectTest, CarriedItemsJoinTheUnlockedOnesOnceEach) {
    LoadLevel();
    DataInterface::Data()->ItemSbloccati = GetParam().unlocked;
    Carry(GetParam().carried);
    inventory()->AddCollectedItems();
    inventory()->AddCollectedItems();
    ASSERT_TRUE(DataInterface::Data()->ItemSbloccati.has_value());
    EXPECT_EQ(*DataInterface::Data()->ItemSbloccati, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Records, CollectTest,
    ::testing::Values(CollectCase{"first_ever", std::nullopt, 2, {"livello 1 (1)", "livello 1 (2)"}},
                      CollectCase{"one_known", std::vector<std::string>{"nebbia (4)", "livello 1 (2)"}, 3,
                                  {"nebbia (4)", "livello 1 (2)", "livello 1 (1)", "livello 1 (3)"}},
                      CollectCase{"nothing_carried", std::vector<std::string>{"livello 1 (1)"}, 0, {"livello 1 (1)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A lost item stays lost: only what is carried at the end counts.
TEST_F(InventoryTest, AnItemLostBeforeTheEndIsNotUnlocked) {
    LoadLevel();
    Carry(2);
    inventory()->RemoveItem(ItemImage(2));
    inventory()->AddCollectedItems();
    EXPECT_EQ(*DataInterface::Data()->ItemSbloccati, (std::vector<std::string>{"livello 1 (1)"}));
}

TEST_F(InventoryTest, ABareManagerTakesHitsAndDiesWithAWarningForEachMissingPiece) {
    test::LogCapture log;
    LoadSceneText("Bare", "{\"objects\": [" + test::LevelInterfaceObjects() +
                              R"(, {"name": "Inventory", "components": [{"type": "InventoryManager"}]}]})");
    Run(0.1);
    EXPECT_EQ(log.CountAt(engine::LogLevel::Warning), 0);  // nothing is missed until it is needed
    Carry(2);
    inventory()->RemoveItem(ItemImage(2));
    Run(3);
    EXPECT_FALSE(inventory()->Damage);
    EXPECT_EQ(Dither(), 256);  // untouched
    inventory()->DeathScreen();
    Run(6.1);
    EXPECT_EQ(log.Count("fine animazione"), 1);
    for (const char* warning : {"InventoryManager: no SoundsManager in the level; item and death sounds are skipped",
                                "InventoryManager: no pixelNostalgia set; hits and death leave the dither as it is",
                                "InventoryManager: no UiItemsContainer set; carried items are not shown",
                                "InventoryManager: no SfondoMorte set; the death background is not shown"})
        EXPECT_EQ(log.Count(warning), 1) << warning;
}

TEST_F(InventoryTest, ASecondManagerInTheSceneDestroysItselfAtOnce) {
    LoadLevel(R"({"name": "Second", "components": [{"type": "InventoryManager"}]})");
    EXPECT_EQ(engine::Find("Second"), nullptr);
    EXPECT_EQ(&inventory()->gameObject(), engine::Find("Inventory"));
}

}  // namespace
