// The pointer components: each sets the pointer once, in its first frame; the lock's operations for
// scene events.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "game/flow/LockMouse.h"
#include "game/input/ControllerManager.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/log_capture.h"

using namespace game;

namespace {

// One pointer component with the visibility set before its first frame and the one expected after
// it.
struct PointerCase {
    const char* name;
    // A std::string, because the scene text is joined with + and two plain character pointers
    // cannot be added.
    std::string component;
    bool visibleBefore;
    bool visibleAfter;
};

class PointerTest : public test::GameTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, TheFirstFrameSetsThePointer) {
    // The manager is made before the scene loads, since the component needs one in its first
    // frame; it survives the load.
    engine::CreateGameObject("ControllerManager")->AddComponent<ControllerManager>();
    ControllerManager* cm = ControllerManager::Instance();
    // The starting value is the opposite of the expected one, so a component that does nothing
    // fails the test.
    cm->SetIsCursoVisible(GetParam().visibleBefore);
    LoadSceneText("Pointer", R"({"objects": [{"name": "Pointer", "components": [{"type": ")" + GetParam().component + R"("}]}]})");
    Step();
    EXPECT_EQ(cm->IsCursoVisible(), GetParam().visibleAfter);
    // Only once: a later change stands.
    cm->SetIsCursoVisible(GetParam().visibleBefore);
    Step();
    EXPECT_EQ(cm->IsCursoVisible(), GetParam().visibleBefore);
}

INSTANTIATE_TEST_SUITE_P(Components, PointerTest,
                         ::testing::Values(PointerCase{"lock", "LockMouse", true, false},
                                           PointerCase{"show", "ShowUnlockMouse", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class LockMouseTest : public test::GameTest {};

TEST_F(LockMouseTest, OperationsSetThePointerAndWithoutAControllerManagerWarn) {
    test::LogCapture log;
    // No manager exists yet, so the component's first frame can only log the warning.
    LoadSceneText("Pointer", R"({"objects": [{"name": "Pointer", "components": [{"type": "LockMouse"}]}]})");
    Step();
    EXPECT_TRUE(log.Has("No controller manager: the pointer is left as it is", engine::LogLevel::Warning));
    // The manager arrives after the component's first frame, yet both operations below reach it.
    // Unlocking comes first so that locking has a visible pointer to hide.
    engine::CreateGameObject("ControllerManager")->AddComponent<ControllerManager>();
    auto* lock = engine::Find("Pointer")->GetComponent<LockMouse>();
    lock->UnlockCursor();
    EXPECT_TRUE(ControllerManager::Instance()->IsCursoVisible());
    lock->LockCursor();
    EXPECT_FALSE(ControllerManager::Instance()->IsCursoVisible());
}

}  // namespace
