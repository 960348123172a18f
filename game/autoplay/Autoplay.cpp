// The scripted player.
//
// Design notes. Each frame the autoplay first looks (where the player stands and faces, what the
// inventory holds, whether the level is ending) and reports what changed, then plays the current step
// through the scripted input backend: keys are pressed and released only when their wanted state
// changes, and the mouse moves by what the steering asks. The input takes effect in the next frame's
// input phase, as a person's would. Steps time out on game time; a step that cannot be done ends the run
// as failed, with a line naming it. Game time is the clock of every wait, so a run's result does not
// depend on how fast the machine draws.
#include "game/autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/engine.h"
#include "engine/input/input_module.h"
#include "engine/input/input_player.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadNextLevel.h"
#include "game/items/InventoryManager.h"
#include "game/input/ControllerManager.h"
#include "game/persistence/DataInterface.h"
#include "game/ui/TutorialAltro.h"

namespace game {

using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

Autoplay::Outcome g_lastOutcome = Autoplay::Outcome::Running;

constexpr float kWaitForTimeout = 30;
constexpr float kSeekTimeout = 60;
constexpr float kLookTimeout = 6;
constexpr float kLookTolerance = 2;      // degrees
constexpr float kWalkFacing = 45;        // walk only when facing within this of the target
constexpr float kStuckSeconds = 2;       // no progress for this long: hop
constexpr float kQuitDelay = 1;          // seconds between the end of the route and quitting
constexpr float kReadSeconds = 0.8f;     // real seconds spent on each phrase of a paged tutorial

// An inventory entry's identifier, whichever way the inventory keeps its items.
[[maybe_unused]] std::string ItemName(const std::string& name) { return name; }
template <class T>
[[maybe_unused]] std::string ItemName(const engine::Ref<T>& image) {
    const T* p = image.get();
    return p ? p->gameObject().name() : std::string("?");
}

float Yaw(const Vec3& forward) { return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f; }
float Pitch(const Vec3& forward) { return std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f; }

}  // namespace

Autoplay::Outcome Autoplay::LastOutcome() { return g_lastOutcome; }

engine::ScriptedInputBackend* Autoplay::input() const {
    auto* module = engine::Engine::Current().Get<engine::InputModule>();
    return module ? module->scripted() : nullptr;
}

std::string Autoplay::Stamp() const {
    char s[32];
    std::snprintf(s, sizeof s, "[autoplay] %7.1f s  ", double(clock_));
    return s;
}

void Autoplay::Start() {
    events_ = AutoplayEvents(route.level);
    g_lastOutcome = outcome_ = Outcome::Running;
    if (!input()) {
        Fail("the input is not scripted, so there are no keys to press");
        return;
    }
    engine::Log(engine::Str(Stamp(), "following ", AutoplayRoute::FileFor(route.level), " (", route.steps.size(), " steps)"));
}

void Autoplay::OnDestroy() {
    ReleaseAll();
    if (auto* in = input()) menus_.Release(*in);
}

void Autoplay::Hold(Key key, bool down) {
    auto* in = input();
    if (!in) return;
    auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        in->PressKey(key);
        held_.push_back(key);
    } else if (!down && it != held_.end()) {
        in->ReleaseKey(key);
        held_.erase(it);
    }
}

void Autoplay::ReleaseAll() {
    while (!held_.empty()) Hold(held_.back(), false);
}

void Autoplay::Update() {
    const float dt = engine::Time::DeltaTime();
    clock_ += dt;
    if (outcome_ != Outcome::Running) {
        if (doneFor_ >= 0 && (doneFor_ += dt) >= kQuitDelay && quitWhenDone) {
            doneFor_ = -1;
            engine::Engine::Current().Quit();
        }
        return;
    }
    if (!modeChecked_ && route.gameMode >= 0) {
        // The game mode is an option of the pause panel; set it there when the record differs.
        if (GameManager* gm = GameManager::Instance()) {
            modeChecked_ = true;
            SaveData* data = DataInterface::Data();
            if (data && data->GameMode != route.gameMode) {
                if (engine::ui::Dropdown* d = gm->GameMode.get()) d->SetValue(route.gameMode);
                else engine::LogWarning(Stamp() + "no game-mode option to set");
            }
        }
    }
    Observe();
    if (outcome_ != Outcome::Running) return;
    if (throughMenus && !menusDone_) {
        auto* in = input();
        if (!in) return;
        lines_.clear();
        std::string why;
        const AutoplayMenus::State state = menus_.Step(*in, engine::Time::UnscaledDeltaTime(), lines_, why);
        for (const std::string& line : lines_) engine::Log(Stamp() + line);
        if (state == AutoplayMenus::State::Failed) Fail(why);
        if (state == AutoplayMenus::State::Done) menusDone_ = true;
        return;
    }
    // A paged tutorial holds the game still: read each phrase, then press submit, as a person would.
    if (engine::FindObjectOfType<TutorialAltro>()) {
        ReadTutorial(engine::Time::UnscaledDeltaTime());
        return;
    }
    readFor_ = 0;
    RunStep(dt);
}

void Autoplay::ReadTutorial(float realDt) {
    if (std::find(held_.begin(), held_.end(), Key::Return) != held_.end()) {
        Hold(Key::Return, false);
        return;
    }
    if (readFor_ == 0) {
        ReleaseAll();
        engine::Log(Stamp() + "a tutorial holds the game: reading it");
    }
    readFor_ += realDt;
    ControllerManager* cm = ControllerManager::Instance();
    engine::InputPlayer* ui = cm ? cm->playerUI() : nullptr;
    if (readFor_ < kReadSeconds || !ui || !ui->isActive()) return;
    Hold(Key::Return, true);
    readFor_ = 1e-6f;
}

void Autoplay::Observe() {
    AutoplayObservation o;
    const std::string& scene = engine::SceneManager::GetActiveScene().name();
    const std::string level = "Level" + std::to_string(route.level);
    InventoryManager* inv = InventoryManager::Instance();
    if (levelEnded_ && scene != level && scene != "EmptyScene" && !scene.empty()) {
        engine::Log(engine::Str(Stamp(), "scene \"", scene, "\" reached: the route is done"));
        Finish();
        return;
    }
    o.inLevel = scene == level && inv;
    if (o.inLevel) {
        o.newInventory = inventory_.get() != inv;
        if (o.newInventory) {
            inventory_ = inv;
            steering_.Reset();
            ReleaseAll();
        }
        for (const auto& item : inv->Items) o.items.push_back(ItemName(item));
        o.dying = inv->Dying;
        o.levelEnding = engine::FindObjectOfType<LoadNextLevel>() != nullptr;
    }
    lines_.clear();
    events_.Observe(o, clock_, lines_);
    for (const std::string& line : lines_) engine::Log(line);
    if (o.levelEnding) levelEnded_ = true;
}

void Autoplay::NextStep() {
    ++step_;
    stepStarted_ = false;
    ReleaseAll();
}

void Autoplay::Fail(const std::string& why) {
    ReleaseAll();
    engine::LogError(Stamp() + "the run failed: " + why);
    g_lastOutcome = outcome_ = Outcome::Failed;
    doneFor_ = 0;
}

void Autoplay::Finish() {
    ReleaseAll();
    engine::Log(engine::Str(Stamp(), "finished: ", events_.happened(AutoplayEvent::ItemTaken), " items taken, ",
                            events_.happened(AutoplayEvent::ItemLost), " lost, ", events_.happened(AutoplayEvent::Death),
                            " deaths, level end ", levelEnded_ ? "reached" : "not reached"));
    g_lastOutcome = outcome_ = Outcome::Finished;
    doneFor_ = 0;
}

bool Autoplay::SteerTowards(Vec2 target, bool run, float arrival) {
    engine::GameObject* player = engine::FindWithTag("Player");
    if (!player) return false;
    const Vec3 p = player->transform().position();
    const Vec2 d(target.x - p.x, target.y - p.z);
    const float dist = glm::length(d);
    if (dist <= arrival) {
        Hold(Key::W, false);
        Hold(Key::LeftShift, false);
        return true;
    }
    wantYaw_ = std::atan2(d.x, d.y) * 180.0f / 3.14159265f;
    const float err = LookSteering::AngleDelta(Yaw(player->transform().forward()), *wantYaw_);
    Hold(Key::W, std::abs(err) < kWalkFacing);
    Hold(Key::LeftShift, run && std::abs(err) < kWalkFacing);
    // No progress for a while (a fence, a root, a step): hop, as a person would.
    if (dist < bestDistance_ - 0.3f) {
        bestDistance_ = dist;
        bestTime_ = stepTime_;
    } else if (stepTime_ - bestTime_ > kStuckSeconds && jumpFrames_ == 0) {
        jumpFrames_ = 3;
        bestTime_ = stepTime_;
    }
    return false;
}

void Autoplay::RunStep(float dt) {
    if (jumpFrames_ > 0) Hold(Key::Space, --jumpFrames_ > 0);
    if (step_ >= int(route.steps.size())) {
        // The route is walked; the level's end (or its next scene) should follow shortly.
        stepTime_ += dt;
        if (stepTime_ > kWaitForTimeout) Fail("the route ended but the level's end was not reached");
    } else {
        const AutoplayStep& s = route.steps[size_t(step_)];
        if (!stepStarted_) {
            stepStarted_ = true;
            stepTime_ = 0;
            bestTime_ = 0;
            bestDistance_ = 1e9f;
            switch (s.kind) {
                case AutoplayStep::Kind::WaitFor: stepTimeout_ = s.timeout > 0 ? s.timeout : kWaitForTimeout; break;
                case AutoplayStep::Kind::Seek: stepTimeout_ = s.timeout > 0 ? s.timeout : kSeekTimeout; break;
                case AutoplayStep::Kind::Look: stepTimeout_ = kLookTimeout; break;
                case AutoplayStep::Kind::Walk: {
                    float dist = 0;
                    if (engine::GameObject* player = engine::FindWithTag("Player")) {
                        Vec3 p = player->transform().position();
                        dist = glm::length(Vec2(s.to.x - p.x, s.to.y - p.z));
                    }
                    stepTimeout_ = s.timeout > 0 ? s.timeout : 10 + dist / 3;
                    break;
                }
                default: stepTimeout_ = 0; break;
            }
        } else {
            stepTime_ += dt;
        }
        if (stepTimeout_ > 0 && stepTime_ > stepTimeout_) {
            Fail(engine::Str("step ", step_ + 1, " (", s.Describe(), ") timed out after ", stepTimeout_, " s"));
            return;
        }
        switch (s.kind) {
            case AutoplayStep::Kind::Wait:
                if (stepTime_ >= s.seconds) NextStep();
                break;
            case AutoplayStep::Kind::WaitFor:
                if (events_.Consume(s.event)) NextStep();
                break;
            case AutoplayStep::Kind::Look: {
                if (s.yaw) wantYaw_ = s.yaw;
                if (s.pitch) wantPitch_ = s.pitch;
                engine::GameObject* player = engine::FindWithTag("Player");
                engine::Camera* cam = engine::Camera::main();
                if (player && cam) {
                    bool yawOk = !s.yaw || std::abs(LookSteering::AngleDelta(Yaw(player->transform().forward()), *s.yaw)) < kLookTolerance;
                    bool pitchOk = !s.pitch || std::abs(Pitch(cam->transform().forward()) - *s.pitch) < kLookTolerance;
                    if (yawOk && pitchOk) NextStep();
                }
                break;
            }
            case AutoplayStep::Kind::Walk:
                if (SteerTowards(s.to, s.run, s.within)) NextStep();
                break;
            case AutoplayStep::Kind::Jump:
                if (stepTime_ == 0) jumpFrames_ = 3;
                if (stepTime_ > 0.6f) NextStep();
                break;
            case AutoplayStep::Kind::Seek: {
                if (events_.Consume(s.event)) {
                    NextStep();
                    break;
                }
                engine::GameObject* player = engine::FindWithTag("Player");
                engine::GameObject* nearest = nullptr;
                float best = s.radius;
                if (player) {
                    const Vec3 p = player->transform().position();
                    for (engine::GameObject* go : engine::FindGameObjectsWithTag(s.tag)) {
                        const Vec3 q = go->transform().position();
                        float d = glm::length(Vec2(q.x - p.x, q.z - p.z));
                        if (d < best) {
                            best = d;
                            nearest = go;
                        }
                    }
                }
                if (nearest) {
                    Vec3 q = nearest->transform().position();
                    SteerTowards({q.x, q.z}, s.run, 0.0f);
                } else {
                    Hold(Key::W, false);
                    Hold(Key::LeftShift, false);
                }
                break;
            }
        }
    }
    // The view: yaw where the step wants to go, pitch as the last look asked (level by default).
    engine::GameObject* player = engine::FindWithTag("Player");
    engine::Camera* cam = engine::Camera::main();
    auto* in = input();
    if (!player || !cam || !in) return;
    Vec2 move = steering_.Step(Yaw(player->transform().forward()), Pitch(cam->transform().forward()), wantYaw_,
                               wantPitch_ ? wantPitch_ : std::optional<float>(0.0f));
    if (move.x != 0 || move.y != 0) in->MoveMouse(move);
}

}  // namespace game
