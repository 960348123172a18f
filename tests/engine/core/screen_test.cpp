// The display's sleep: the engine carries the sleep time-out the game sets to the display, also when
// the display starts after the setting.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine.h"

namespace {

class SleepTimeoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Let the display start with its screen saver allowed, as a system would have it.
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, nullptr);
    }
    static bool StartDisplay() { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
};

TEST_F(SleepTimeoutTest, NeverSleepTurnsTheScreenSaverOffAndTheSystemSettingBackOn) {
    ASSERT_TRUE(StartDisplay()) << SDL_GetError();
    ASSERT_TRUE(SDL_IsScreenSaverEnabled());
    engine::Engine engine;
    engine.sleepTimeout = -1;
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine.sleepTimeout = -2;
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

TEST_F(SleepTimeoutTest, ASettingMadeBeforeTheDisplayStartsIsAppliedOnceItDoes) {
    engine::Engine engine;
    engine.sleepTimeout = -1;
    engine.Frame(1.0 / 60.0);  // no display yet
    ASSERT_TRUE(StartDisplay()) << SDL_GetError();
    ASSERT_TRUE(SDL_IsScreenSaverEnabled());
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

}  // namespace
