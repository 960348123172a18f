// Sound tests: the game's types and modules with the mixed output captured, clips made in memory, speakers
// and a walker tagged "Player" that trigger volumes notice.
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/core/assets.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "game/audio/SoundRandom.h"
#include "tests/game/support/game_fixture.h"
#include "tests/support/audio_capture.h"
#include "tests/support/log_capture.h"

namespace test {

class SoundTest : public GameTest {
protected:
    static constexpr double kFrame = 1.0 / 60;

    SoundTest() {
        game::SoundRandom::ResetSequence();
        audio = &engine::AudioModule::Of(*engine_);
        audio->StartCapture();
        mixer = engine::LoadAsset<engine::AudioMixer>("audio/master.mixer.json");
    }

    // A constant level: resampling and pitch leave it unchanged, so levels and onsets read exactly.
    static std::shared_ptr<engine::AudioClip> Dc(double seconds, float level = 0.5f) {
        return engine::AudioClip::Create("dc", std::vector<float>(size_t(seconds * 48000), level), 1, 48000);
    }

    // A speaker that plays only when told (playOnAwake off), in a mixer group ("" for none).
    engine::AudioSource* Speaker(const std::string& name, std::shared_ptr<engine::AudioClip> clip, const char* group = "",
                                 engine::Vec3 at = {0, 0, 0}) {
        engine::GameObject* go = engine::CreateGameObject(name);
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        if (*group) s->outputAudioMixerGroup = mixer->FindGroup(group);
        go->SetActive(true);
        return s;
    }

    // An object named and tagged "Player" with a kinematic body, so trigger volumes notice it.
    engine::GameObject* Walker(engine::Vec3 at, float radius = 0.25f) {
        engine::GameObject* go = engine::CreateGameObject("Player");
        go->SetActive(false);
        go->SetTag("Player");
        go->transform().SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        go->AddComponent<engine::Rigidbody>()->isKinematic = true;
        go->SetActive(true);
        return go;
    }

    // A trigger box or sphere object, inactive until the caller has added its components.
    engine::GameObject* TriggerBox(const std::string& name, engine::Vec3 at, engine::Vec3 size) {
        engine::GameObject* go = engine::CreateGameObject(name);
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return go;
    }
    engine::GameObject* TriggerSphere(const std::string& name, engine::Vec3 at, float radius) {
        engine::GameObject* go = engine::CreateGameObject(name);
        go->SetActive(false);
        go->transform().SetPosition(at);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = true;
        return go;
    }

    Heard heard() const { return {audio->capturedSamples(), audio->sampleRate()}; }
    double Now() const { return heard().seconds(); }
    // Whole frames of kFrame until at least `seconds` more have passed.
    void Run(double seconds) { Step(kFrame, int(std::ceil(seconds / kFrame - 1e-9))); }

    engine::AudioModule* audio = nullptr;
    std::shared_ptr<engine::AudioMixer> mixer;
};

}  // namespace test
