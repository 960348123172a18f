// MusicLevel: the scene's music made the game's one current music. It may run on across scene loads,
// regains its starting volume after every load, and fades out through a mixer snapshot when the level
// is left (the game manager's unloading notice, or a level-end event).
//
// A music created while another is current destroys its own object at once: the music already playing
// wins over the one of a newly loaded scene.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace game {

class GameManager;

class MusicLevel : public engine::Behaviour {
public:
    bool isDontDestroy = false;          // survives scene loads
    float FadeSeconds = 6;               // kept for the scenes; the fades take their own durations
    engine::AudioMixerSnapshot EndLevel;  // the mixer moves here when this music is unloaded

    // The current music: registered and not unloading; null when there is none.
    static MusicLevel* I() { return instance_.get(); }
    // Its own audio source, and that source's volume and spatial blend when it was registered.
    engine::AudioSource* Source() const { return source_.get(); }
    float StartVolume() const { return startVolume_; }
    float StartSpatial() const { return startSpatial_; }
    bool initialized() const { return _inizialized; }
    bool unloaded() const { return _unloaded; }

    void Initialize();
    // The game manager's unloading notice: Unload(duration).
    void OnUnloading(float duration);
    // A level-end event: Unload over the Seconds of the given timed appear/disappear component (any
    // component with a float field "Seconds"; 0 when there is none).
    void UnloadLevel(engine::Component* waitFunc);
    // Fades out over duration seconds into EndLevel and stops; only the first request counts.
    void Unload(float duration);
    engine::Routine FadeOut(float fadeDuration);
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    // The volume restore after a scene load lasts this long.
    static constexpr float kRestoreSeconds = 0.3f;

    static void Describe(engine::TypeBuilder<MusicLevel>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<MusicLevel> instance_;
    engine::Ref<engine::AudioSource> source_;
    engine::Ref<GameManager> gameManager_;  // whose notice this music follows
    float startVolume_ = 1;
    float startSpatial_ = 0;
    bool _inizialized = false;
    bool _unloaded = false;
    int sceneLoadedToken_ = 0;
    int unloadingToken_ = 0;
};

}  // namespace game
