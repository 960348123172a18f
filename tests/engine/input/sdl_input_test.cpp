// The SDL backend: events are forwarded to subscribers, folded into the device state, and quit asks the
// engine to stop. Events are pushed into SDL's queue; no device or window is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

class SdlInputTest : public test::EngineTest {
protected:
    SdlInputTest() {
        InputModule::Options options;
        options.backend = InputModule::BackendKind::Sdl;
        module = engine_->AddModule(std::make_unique<InputModule>(options));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void PushKey(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    InputModule* module = nullptr;
};

TEST_F(SdlInputTest, KeyEventsReachSubscribersAndTheKeyboard) {
    std::vector<Uint32> seen;
    module->sdlEvents().Subscribe([&](const SDL_Event& e) { seen.push_back(e.type); });
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));  // the Android back key
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN}));
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W, true);  // auto-repeat is not a new press
    Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_FALSE(Input::GetKey(Key::W));
}

TEST_F(SdlInputTest, QuitAsksTheEngineToStop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    EXPECT_FALSE(engine_->quitRequested());
    Step();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
    Step();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Step();
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
}

}  // namespace
