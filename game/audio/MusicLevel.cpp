// MusicLevel: registration, the volume restore after loads, and the fade out.
#include "game/audio/MusicLevel.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "game/flow/GameManager.h"

namespace game {

// Keeps one music object current and runs it from registration to fade-out. Awake either registers
// the object through Initialize or destroys it. Initialize subscribes to scene loads and to the
// game manager's unloading notice, and each load tweens the volume back to the value stored at
// registration. Unload ends this: it gives up instance_, sets _unloaded and starts FadeOut.
engine::Ref<MusicLevel> MusicLevel::instance_;

void MusicLevel::Describe(engine::TypeBuilder<MusicLevel>& t) {
    ENGINE_FIELD(t, isDontDestroy);
    ENGINE_FIELD(t, FadeSeconds);
    ENGINE_FIELD(t, EndLevel);
    ENGINE_METHOD(t, OnUnloading);
    ENGINE_METHOD(t, UnloadLevel);
    ENGINE_METHOD(t, Unload);
}

void MusicLevel::Awake() {
    if (instance_) {
        engine::DestroyImmediate(&gameObject());
        return;
    }
    Initialize();
    if (isDontDestroy) engine::DontDestroyOnLoad(&gameObject());
}

void MusicLevel::Initialize() {
    transform().SetParent(nullptr, true);
    instance_ = this;
    sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
    if (GameManager* gm = GameManager::Instance()) {
        // The manager is remembered so that OnDestroy unsubscribes from the same object, whatever
        // Instance() returns by then.
        gameManager_ = gm;
        unloadingToken_ = gm->OnUnloadingLevel.Subscribe([this](float duration) { OnUnloading(duration); });
    }
    source_ = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* s = source_.get()) {
        startVolume_ = s->volume;
        startSpatial_ = s->spatialBlend;
    } else {
        engine::LogWarning(engine::Str("MusicLevel on \"", gameObject().path(), "\" has no AudioSource"));
    }
    _inizialized = true;
}

void MusicLevel::OnDestroy() {
    // A duplicate destroyed in Awake never ran Initialize, so it has no subscriptions to undo.
    if (!_inizialized) return;
    // After Unload another music may have registered; that one must stay current.
    if (instance_.get() == this) instance_ = nullptr;
    engine::SceneManager::sceneLoaded().Unsubscribe(sceneLoadedToken_);
    if (GameManager* gm = gameManager_.get()) gm->OnUnloadingLevel.Unsubscribe(unloadingToken_);
}

void MusicLevel::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    if (_unloaded) return;
    engine::AudioSource* s = source_.get();
    if (!s) return;
    // Ends an earlier restore so that two tweens do not write the volume at once. The lambdas
    // below hold a Ref because the source may go before the tween ends.
    engine::tween::KillTweensOf(*s);
    engine::Ref<engine::AudioSource> ref = s;
    engine::tween::To([ref] { return ref ? ref->volume : 0.0f; },
                      [ref](float v) {
                          if (ref) ref->volume = v;
                      },
                      startVolume_, kRestoreSeconds)
        .SetTarget(*s);
}

void MusicLevel::OnUnloading(float duration) { Unload(duration); }

void MusicLevel::UnloadLevel(engine::Component* waitFunc) {
    float seconds = 0;
    if (waitFunc) {
        const engine::FieldInfo* f = waitFunc->type().FindField("Seconds");
        // The cast is valid only for a float, hence the codec test. A field of another type counts
        // as missing and leaves seconds at 0.
        if (f && f->codec == &engine::FieldCodec<float>::Get()) seconds = *static_cast<const float*>(f->Address(waitFunc));
        else engine::LogWarning(engine::Str("MusicLevel.UnloadLevel: \"", waitFunc->gameObject().path(), "\" has no Seconds; fading at once"));
    }
    Unload(seconds);
}

void MusicLevel::Unload(float duration) {
    if (_unloaded) return;
    // Cleared before the fade begins, so the next scene's music can register while this one is
    // still fading.
    if (instance_.get() == this) instance_ = nullptr;
    _unloaded = true;
    // A surviving music goes back into the scene being left, to be destroyed with it.
    if (isDontDestroy) engine::MoveGameObjectToScene(&gameObject(), engine::SceneManager::GetActiveScene());
    StartRoutine(FadeOut(duration));
}

engine::Routine MusicLevel::FadeOut(float fadeDuration) {
    EndLevel.TransitionTo(fadeDuration);
    co_await engine::WaitForSeconds(fadeDuration);
    if (engine::AudioSource* s = source_.get()) s->Stop();
}

}  // namespace game
