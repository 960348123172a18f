// The SDL backend: events are forwarded to subscribers, folded into the device state, and quit asks the
// engine to stop. Events are pushed into SDL's queue; no device or window is needed.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_module.h"
#include "tests/support/engine_fixture.h"

using namespace engine;

namespace {

// SDL events are pushed into SDL's own queue, a Step lets the module drain it, and the results are
// read through Input, the module's subscriptions or the engine's quit flag. Nothing changes at the
// moment of the push, so a Step has to come between an event and its check. The queue is global to
// the process, and the fixture therefore empties it before each test.
class SdlInputTest : public test::EngineTest {
protected:
    SdlInputTest() {
        InputModule::Options options;
        options.backend = InputModule::BackendKind::Sdl;
        module = engine_->AddModule(std::make_unique<InputModule>(options));
        // Comes after the module is added, so events queued while the backend starts up cannot mix
        // with those a test pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // Must return void, since GoogleTest's ASSERT macros leave the function with a plain return.
    void PushKey(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative value
        // on error.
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
    // Subscribers get the raw events, so the back key arrives as an ordinary SDL_KEYDOWN; the
    // mapping to Escape shows only in the key state.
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
    // The event is still waiting in the queue here; the request is made when the next frame reads
    // it.
    EXPECT_FALSE(engine_->quitRequested());
    Step();
    EXPECT_TRUE(engine_->quitRequested());
}

TEST_F(SdlInputTest, LosingFocusReleasesHeldKeys) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
    Step();
    // No SDL_KEYUP is pushed. A window without focus may never receive one, so the loss itself has
    // to release the key, and it does so with a normal up edge.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Step();
    EXPECT_FALSE(Input::GetKey(Key::D));
    EXPECT_TRUE(Input::GetKeyUp(Key::D));
}

}  // namespace

// Fingers reach the device state in window pixels (origin at the bottom left) with SDL's touch index.
TEST_F(SdlInputTest, FingerContactsBecomeTouches) {
    // SDL gives finger positions as fractions of the window, so a real window, though hidden, is
    // needed to turn them into pixels.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("touch", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::vector<std::string> heard;
    module->fingerDown().Subscribe([&](const Touch& t) { heard.push_back("down " + std::to_string(t.fingerId)); });
    module->fingerUp().Subscribe([&](const Touch& t) { heard.push_back("up " + std::to_string(t.fingerId)); });
    auto push = [&](Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(window);
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // SDL measures y from the top. In the 200 by 100 window, (0.25, 0.5) becomes (50, 50) and
    // (0.75, 0.25) becomes (150, 100 - 25 = 75).
    push(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
    push(SDL_FINGERDOWN, 90, 0.75f, 0.25f);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(50, 50));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(150, 75));
    // x goes from 50 to 60, and y from 50 to 100 - 40 = 60: a smaller SDL y is a movement upwards.
    push(SDL_FINGERMOTION, 77, 0.3f, 0.4f);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 10, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.y, 10, 1e-3f);
    push(SDL_FINGERUP, 77, 0.3f, 0.4f);
    // The lift gets a frame of its own, so index 0 is free when finger 78 lands; finger 90 keeps
    // index 1 throughout.
    Step();
    push(SDL_FINGERDOWN, 78, 0.1f, 0.1f);  // the freed index is taken again
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"down 0", "down 1", "up 0", "down 0"}));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
