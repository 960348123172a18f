// The audio mixer: groups, named parameters in decibels, snapshots and timed transitions between them.
//
// A mixer file (JSON, under assets/audio/, e.g. "audio/master.mixer.json"):
//   {
//     "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "FX", "parent": "Master"}],
//     "parameters": [
//       {"name": "MusicVolume", "group": "Music", "default": 0, "exposed": true},
//       {"name": "MusicMix", "group": "Music", "default": 0, "min": -80, "max": 20}
//     ],
//     "snapshots": [{"name": "Normal", "values": {"MusicMix": 0}}, {"name": "Pause", "values": {"MusicMix": -12}}],
//     "startSnapshot": "Normal"
//   }
// A parameter with a "group" is a volume in dB of that group (several add up; the range defaults to
// -80..20 dB, and -80 dB or less is silence); one without is a plain value for an effect. A group's
// parent comes earlier in the list. Snapshots give values for any parameters; the others keep their
// defaults in that snapshot.
//
// Snapshots drive every parameter, over real (unscaled) time. An exposed parameter set by SetFloat
// keeps that value whatever the snapshots do, until ClearFloat hands it back to them.
//
// Sound output (later): each source plays into a group, and the output multiplies its samples by
// GroupGain(group), which the mixer keeps current; that is the whole contract between the two.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/assets.h"
#include "engine/scene/field.h"

namespace engine {

class AudioMixer;

// One snapshot of a mixer, as held in a scene field: {"mixer": "audio/master.mixer.json", "snapshot": "Pause"}.
// Empty (false) when it names nothing.
class AudioMixerSnapshot {
public:
    AudioMixerSnapshot() = default;
    AudioMixerSnapshot(std::shared_ptr<AudioMixer> mixer, int index) : mixer_(std::move(mixer)), index_(index) {}

    explicit operator bool() const { return mixer_ && index_ >= 0; }
    AudioMixer* audioMixer() const { return mixer_.get(); }
    int index() const { return index_; }
    const std::string& name() const;

    // Moves the mixer to this snapshot over `seconds` of real time; 0 (or less) moves it at once.
    void TransitionTo(float seconds) const;

    friend bool operator==(const AudioMixerSnapshot& a, const AudioMixerSnapshot& b) {
        return a.mixer_ == b.mixer_ && a.index_ == b.index_;
    }

private:
    std::shared_ptr<AudioMixer> mixer_;
    int index_ = -1;
};

// One group of a mixer, as held in a scene field: {"mixer": "audio/master.mixer.json", "group": "Music"}.
class AudioMixerGroup {
public:
    AudioMixerGroup() = default;
    AudioMixerGroup(std::shared_ptr<AudioMixer> mixer, int index) : mixer_(std::move(mixer)), index_(index) {}

    explicit operator bool() const { return mixer_ && index_ >= 0; }
    AudioMixer* audioMixer() const { return mixer_.get(); }
    int index() const { return index_; }
    const std::string& name() const;
    // The linear gain of this group through its parents (1 when empty).
    float gain() const;

    friend bool operator==(const AudioMixerGroup& a, const AudioMixerGroup& b) {
        return a.mixer_ == b.mixer_ && a.index_ == b.index_;
    }

private:
    std::shared_ptr<AudioMixer> mixer_;
    int index_ = -1;
};

class AudioMixer : public Asset, public std::enable_shared_from_this<AudioMixer> {
    struct Token {
        explicit Token() = default;
    };

public:
    // Mixers are made by Load and Parse only (they hand out shared references to themselves).
    explicit AudioMixer(Token) {}

    // Loads a mixer file under the assets directory; null and an error line naming the file and the
    // problem when it is missing or broken. Use LoadAsset<AudioMixer>(path) for the cached instance.
    static std::shared_ptr<AudioMixer> Load(const std::string& relativePath);
    // Builds a mixer from the text of a mixer file. On a problem: null, the error line, and the problem in
    // *error when given. fileName only names the source in messages.
    static std::shared_ptr<AudioMixer> Parse(std::string_view text, const std::string& fileName, std::string* error = nullptr);

    // Exposed parameters, in dB for volumes. SetFloat clamps to the parameter's range (minus infinity,
    // from the volume of a silent slider, becomes the bottom of the range); false, with a warning, for a
    // name that is not exposed or a value that is not a number.
    bool SetFloat(std::string_view name, float value);
    // The current value of an exposed parameter; false when there is none of that name.
    bool GetFloat(std::string_view name, float& out) const;
    // Hands the parameter back to the snapshots; false when there is no exposed parameter of that name.
    bool ClearFloat(std::string_view name);

    AudioMixerSnapshot FindSnapshot(std::string_view name);
    AudioMixerGroup FindGroup(std::string_view name);
    // Moves to snapshot `index` over `seconds` of real time (at once when 0 or less).
    void TransitionToSnapshot(int index, float seconds);
    // The snapshot last transitioned to (the start snapshot before any).
    int targetSnapshot() const { return target_; }
    bool isTransitioning() const { return transitioning_; }

    // Read side, for sound output and tools.
    int groupCount() const { return int(groups_.size()); }
    const std::string& groupName(int group) const { return groups_[size_t(group)].name; }
    int groupParent(int group) const { return groups_[size_t(group)].parent; }
    // The group's own volume in dB (the sum of its volume parameters), and its linear gain through its
    // parents (0 once any of them is at the bottom of the range).
    float GroupVolumeDb(int group) const;
    float GroupGain(int group) const;
    int snapshotCount() const { return int(snapshots_.size()); }
    const std::string& snapshotName(int snapshot) const { return snapshots_[size_t(snapshot)].name; }
    int parameterCount() const { return int(params_.size()); }
    const std::string& parameterName(int p) const { return params_[size_t(p)].name; }
    // Any parameter's current value, exposed or not (NaN for an unknown name).
    float ParameterValue(std::string_view name) const;

    // Advances a running transition by real seconds (the AudioModule does this once a frame).
    void Advance(float seconds);

private:
    // Parse's work; JSON library failures leave it as exceptions, which Parse reports like any problem.
    static std::shared_ptr<AudioMixer> ParseText(std::string_view text, const std::string& fileName, std::string* error);

    struct Group {
        std::string name;
        int parent = -1;
    };
    struct Parameter {
        std::string name;
        float defaultValue = 0;
        float min = -1e30f, max = 1e30f;
        int group = -1;        // the group whose volume this is, or -1
        bool exposed = false;
    };
    struct Snapshot {
        std::string name;
        std::vector<float> values;  // one per parameter
    };

    int FindExposed(std::string_view name) const;
    float Current(int p) const;

    std::vector<Group> groups_;
    std::vector<Parameter> params_;
    std::vector<Snapshot> snapshots_;
    std::vector<float> driven_;     // the snapshot-driven value of each parameter now
    std::vector<float> from_;       // where the running transition began
    std::vector<float> override_;   // SetFloat values; NaN where the snapshots decide
    int target_ = 0;
    bool transitioning_ = false;
    bool registered_ = false;       // in the AudioModule's list of running transitions
    float elapsed_ = 0;
    float duration_ = 0;
    uint64_t startFrame_ = 0;

    friend class AudioModule;
};

template <>
struct FieldCodec<AudioMixerSnapshot> {
    static const Codec& Get();
};
template <>
struct FieldCodec<AudioMixerGroup> {
    static const Codec& Get();
};

// The bottom of the volume range: silence.
inline constexpr float kSilenceDb = -80.0f;
// Linear gain of a volume in dB (0 at kSilenceDb or below).
float DbToGain(float dB);

}  // namespace engine
