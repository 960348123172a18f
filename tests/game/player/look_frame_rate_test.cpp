// Every look turns by the same angle for the same mouse movement, whatever the frame rate: physics-step
// looks read the movement made since their last step, frame looks turn by the frame's movement.
#include <gtest/gtest.h>

#include <functional>

#include "game/player/ExtendedFlycam.h"
#include "game/player/FlyCam.h"
#include "game/player/FlyCamera.h"
#include "game/player/GhostLook.h"
#include "game/player/MouseLookBedrooms.h"
#include "game/player/MouseLook.h"
#include "tests/game/player/player_fixture.h"

using namespace engine;

namespace {

// Makes one look on a fresh object and tells how far it has turned (degrees, yaw).
struct LookKind {
    const char* name;
    std::function<Behaviour*(GameObject&)> make;
    // Some kinds read a field of the look itself, others the object's transform through Yaw. The
    // two need not agree, because a result is only ever compared with a reference taken from the
    // same kind.
    std::function<float(Behaviour&)> turned;
};

struct RateCase {
    LookKind look;
    double fps;
    // Becomes part of the test's name, such as FlyCamAt144, so it has to be unique and free of
    // spaces and punctuation. The rate is cut to a whole number: 59.9 and 59 would clash.
    std::string name() const { return std::string(look.name) + "At" + std::to_string(int(fps)); }
    // googletest finds this by argument type and prints the name where it would otherwise dump the
    // struct's bytes.
    friend void PrintTo(const RateCase& c, std::ostream* out) { *out << c.name(); }
};

// Folds the upper half circle to negative angles, so 350 becomes -10 and a small turn to either
// side stays near 0. A turn beyond 180 degrees would wrap.
float Yaw(const Transform& t) {
    float y = t.eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

const LookKind kMouseLook{"MouseLook",
                          [](GameObject& go) -> Behaviour* {
                              auto* l = go.AddComponent<game::MouseLook>();
                              l->FreezeSeconds = 0;
                              l->sensitivityX = 36;  // the player's
                              return l;
                          },
                          [](Behaviour& b) { return static_cast<game::MouseLook&>(b).rotationX; }};
const LookKind kFlyCamera{"FlyCamera",
                          [](GameObject& go) -> Behaviour* {
                              auto* f = go.AddComponent<game::FlyCamera>();
                              f->controllerSpeedRotation = 3.6f;
                              f->speed = 0;
                              return f;
                          },
                          [](Behaviour& b) { return static_cast<game::FlyCamera&>(b)._angles.y; }};
const LookKind kFlyCam{"FlyCam", [](GameObject& go) -> Behaviour* { return go.AddComponent<game::FlyCam>(); },
                       [](Behaviour& b) { return static_cast<game::FlyCam&>(b).rotationX; }};
const LookKind kExtendedFlycam{"ExtendedFlycam", [](GameObject& go) -> Behaviour* { return go.AddComponent<game::ExtendedFlycam>(); },
                               [](Behaviour& b) { return static_cast<game::ExtendedFlycam&>(b).rotationX; }};
const LookKind kGhostLook{"GhostLook", [](GameObject& go) -> Behaviour* { return go.AddComponent<game::GhostLook>(); },
                          [](Behaviour& b) { return Yaw(b.transform()); }};
const LookKind kBedrooms{"MouseLookBedrooms",
                         [](GameObject& go) -> Behaviour* { return go.AddComponent<game::MouseLookBedrooms>(); },
                         [](Behaviour& b) { return Yaw(b.transform()); }};

class LookFrameRate : public test::PlayerTest, public ::testing::WithParamInterface<RateCase> {
protected:
    // Moves the mouse sideways by pixels, evenly over one second at fps, then lets the last steps run.
    float TurnFor(float pixels, double fps) {
        GameObject* go = CreateGameObject("look");
        // Kept inactive until make has added the look and set its fields, so activation comes
        // after the settings.
        go->SetActive(false);
        Behaviour* look = GetParam().look.make(*go);
        go->SetActive(true);
        Step(1.0 / fps);
        const int frames = int(fps);
        for (int f = 0; f < frames; ++f) {
            // The total stays the same at each rate: 200 pixels are 4 a frame at 50 fps and about
            // 1.39 at 144.
            in().MoveMouse({pixels / float(frames), 0});
            Step(1.0 / fps);
        }
        // At high rates some frames pass without a physics step, so movement may still be waiting
        // to be read when the loop ends.
        Step(0.05);
        const float turned = GetParam().look.turned(*look);
        // The test calls this twice, and the first look must be gone before the second is
        // measured.
        DestroyImmediate(go);
        return turned;
    }
};

TEST_P(LookFrameRate, TurnsAsFarAsAtFiftyFramesASecond) {
    const float reference = TurnFor(200, 50);  // one frame, one physics step
    // Without this, a look that never turns would pass by comparing 0 with 0.
    ASSERT_GT(std::fabs(reference), 1.0f);
    // The tolerance is one percent of the reference: 0.2 degrees for a turn of 20.
    EXPECT_NEAR(TurnFor(200, GetParam().fps), reference, std::fabs(reference) * 0.01f);
}

std::vector<RateCase> Cases() {
    std::vector<RateCase> cases;
    // Six looks at three rates give 18 cases, with frames both longer and shorter than the
    // reference's.
    for (const LookKind& look : {kMouseLook, kFlyCamera, kFlyCam, kExtendedFlycam, kGhostLook, kBedrooms})
        for (double fps : {30.0, 60.0, 144.0}) cases.push_back({look, fps});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Looks, LookFrameRate, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name(); });

}  // namespace
