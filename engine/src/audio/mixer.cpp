// The audio mixer: reading mixer files, parameters, snapshots and transitions, and the scene-field codecs.
#include "engine/audio/mixer.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/load_context.h"

namespace engine {
namespace {

// Turns a mixer's JSON text into groups, parameters and snapshots, then answers for current
// parameter values and group gains. A parameter's value is its entry in override_ when one is set,
// else its entry in driven_, which holds the target snapshot's values or a blend on the way to
// them. TransitionToSnapshot sets up a blend, Advance moves it on, and GroupGain turns the values
// into a factor up the group tree. The codecs at the end store snapshot and group references in
// scenes as a mixer path plus a name.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
// Upper limit, in dB, for a group's volume parameter unless the file gives its own "max"; DbToGain
// makes 20 dB a factor of 10.
constexpr float kVolumeMax = 20.0f;

// Rejects keys a mixer file does not know, so a misspelt one does not pass unnoticed.
bool OnlyKeys(const Json& j, std::initializer_list<const char*> known, std::string& problem, const std::string& where) {
    // The caller must have checked that j is an object: it.key() throws for the elements of a
    // list.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            problem = where + " has an unknown key \"" + it.key() + "\"";
            return false;
        }
    }
    return true;
}

// An absent key counts as success and leaves out untouched, so whatever the caller put there
// beforehand serves as the default.
bool Number(const Json& j, const char* key, float& out, std::string& problem, const std::string& where) {
    if (!j.contains(key)) return true;
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>())) {
        problem = where + ": \"" + key + "\" must be a number";
        return false;
    }
    out = j[key].get<float>();
    return true;
}

// Unlike Number, a missing key is a failure here; out is written only on success.
bool Name(const Json& j, std::string& out, std::string& problem, const std::string& where) {
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        problem = where + " needs a \"name\" text";
        return false;
    }
    out = j["name"].get<std::string>();
    return true;
}

}  // namespace

float DbToGain(float dB) {
    // Written as a negated comparison so that NaN also gives 0. Anything at or below kSilenceDb is
    // true silence, not a tiny gain; above it, 0 dB gives 1 and -20 dB gives 0.1.
    if (!(dB > kSilenceDb)) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

// ---- loading

std::shared_ptr<AudioMixer> AudioMixer::Load(const std::string& relativePath) {
    std::string text;
    if (!assets::ReadText(relativePath, text)) {
        LogError(Str("Mixer \"", relativePath, "\": file not found"));
        return nullptr;
    }
    // No error pointer is passed on, so problems in the text reach the caller only as null and a
    // log line.
    return Parse(text, relativePath);
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, const std::string& fileName, std::string* error) {
    try {
        // ParseText catches exceptions only around the parse itself; this outer guard turns those
        // thrown later, while values are read, into the same null result. *error is written only
        // on failure.
        return ParseText(text, fileName, error);
    } catch (const Json::exception& e) {
        // Whatever the JSON library refuses (a number too large, a value of an unexpected type...).
        std::string line = Str("Mixer \"", fileName, "\": not usable JSON (", e.what(), ")");
        LogError(line);
        if (error) *error = line;
        return nullptr;
    }
}

std::shared_ptr<AudioMixer> AudioMixer::ParseText(std::string_view text, const std::string& fileName, std::string* error) {
    std::string problem;
    // Holds problem by reference, so each check fills in problem first and then returns fail().
    // The half-built mixer is dropped when its shared pointer goes out of scope.
    auto fail = [&]() -> std::shared_ptr<AudioMixer> {
        std::string line = Str("Mixer \"", fileName, "\": ", problem);
        LogError(line);
        if (error) *error = line;
        return nullptr;
    };

    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // parse errors, and numbers beyond a double
        problem = Str("not valid JSON (", e.what(), ")");
        return fail();
    }
    if (!j.is_object()) {
        problem = "expected an object with \"groups\", \"parameters\" and \"snapshots\"";
        return fail();
    }
    if (!OnlyKeys(j, {"groups", "parameters", "snapshots", "startSnapshot"}, problem, "the mixer")) return fail();

    // The mixer must be owned by a shared pointer from the start: FindGroup and FindSnapshot, used
    // during parsing, call shared_from_this, which throws without an owner.
    auto mixer = std::make_shared<AudioMixer>(Token{});
    mixer->SetPath(fileName);

    // Groups: the first is the root; every other names a parent defined before it.
    if (!j.contains("groups") || !j["groups"].is_array() || j["groups"].empty()) {
        problem = "\"groups\" must be a list with at least one group";
        return fail();
    }
    for (size_t i = 0; i < j["groups"].size(); ++i) {
        const Json& g = j["groups"][i];
        std::string where = Str("group ", i + 1);
        if (!g.is_object()) {
            problem = where + " must be an object";
            return fail();
        }
        Group group;
        // The order matters: Name fills group.name before OnlyKeys uses it in its message, and a
        // failed Name skips the second check.
        if (!Name(g, group.name, problem, where) || !OnlyKeys(g, {"name", "parent"}, problem, "group \"" + group.name + "\""))
            return fail();
        if (mixer->FindGroup(group.name)) {
            problem = "group \"" + group.name + "\" is defined twice";
            return fail();
        }
        if (g.contains("parent")) {
            if (!g["parent"].is_string()) {
                problem = "group \"" + group.name + "\": \"parent\" must be a group name";
                return fail();
            }
            // The group being read is not in groups_ yet, so naming itself or a later group fails.
            // A parent's index is therefore smaller than its child's, which rules out cycles and
            // lets the upward walk in GroupGain end. With Master, Music and Drums (parent Music),
            // Drums gets parent 1.
            AudioMixerGroup parent = mixer->FindGroup(g["parent"].get<std::string>());
            if (!parent) {
                problem = "group \"" + group.name + "\" has the parent \"" + g["parent"].get<std::string>() +
                          "\", which is not a group defined before it";
                return fail();
            }
            group.parent = parent.index();
        } else if (i > 0) {
            problem = "group \"" + group.name + "\" needs a \"parent\" (only the first group is the root)";
            return fail();
        }
        mixer->groups_.push_back(std::move(group));
    }

    // Parameters.
    if (j.contains("parameters") && !j["parameters"].is_array()) {
        problem = "\"parameters\" must be a list";
        return fail();
    }
    // The list is optional; contains() comes first because [] on a non-const object would add the
    // missing key.
    for (size_t i = 0; j.contains("parameters") && i < j["parameters"].size(); ++i) {
        const Json& pj = j["parameters"][i];
        std::string where = Str("parameter ", i + 1);
        if (!pj.is_object()) {
            problem = where + " must be an object";
            return fail();
        }
        Parameter p;
        if (!Name(pj, p.name, problem, where)) return fail();
        where = "parameter \"" + p.name + "\"";
        if (!OnlyKeys(pj, {"name", "group", "default", "exposed", "min", "max"}, problem, where)) return fail();
        for (auto& other : mixer->params_)
            if (other.name == p.name) {
                problem = where + " is defined twice";
                return fail();
            }
        if (pj.contains("group")) {
            AudioMixerGroup g = pj["group"].is_string() ? mixer->FindGroup(pj["group"].get<std::string>()) : AudioMixerGroup();
            if (!g) {
                problem = where + ": \"group\" must name one of the groups";
                return fail();
            }
            p.group = g.index();
            // A parameter tied to a group is a volume in dB. Its range is set before the Number
            // calls below, so "min" and "max" in the file replace these limits and absent keys
            // keep them.
            p.min = kSilenceDb;
            p.max = kVolumeMax;
        }
        if (pj.contains("exposed")) {
            if (!pj["exposed"].is_boolean()) {
                problem = where + ": \"exposed\" must be true or false";
                return fail();
            }
            p.exposed = pj["exposed"].get<bool>();
        }
        if (!Number(pj, "default", p.defaultValue, problem, where) || !Number(pj, "min", p.min, problem, where) ||
            !Number(pj, "max", p.max, problem, where))
            return fail();
        // The range must have some width: min 0 with max 0 is refused even for a default of 0. The
        // negated test also refuses limits that do not compare.
        if (!(p.min < p.max) || p.defaultValue < p.min || p.defaultValue > p.max) {
            problem = Str(where, ": the default ", p.defaultValue, " must lie in its range ", p.min, "..", p.max);
            return fail();
        }
        mixer->params_.push_back(std::move(p));
    }

    // Snapshots: values for some parameters; the rest keep their defaults.
    if (!j.contains("snapshots") || !j["snapshots"].is_array() || j["snapshots"].empty()) {
        problem = "\"snapshots\" must be a list with at least one snapshot";
        return fail();
    }
    for (size_t i = 0; i < j["snapshots"].size(); ++i) {
        const Json& sj = j["snapshots"][i];
        std::string where = Str("snapshot ", i + 1);
        if (!sj.is_object()) {
            problem = where + " must be an object";
            return fail();
        }
        Snapshot s;
        if (!Name(sj, s.name, problem, where)) return fail();
        where = "snapshot \"" + s.name + "\"";
        if (!OnlyKeys(sj, {"name", "values"}, problem, where)) return fail();
        if (mixer->FindSnapshot(s.name)) {
            problem = where + " is defined twice";
            return fail();
        }
        // One value per parameter, in the order of params_, so the parameters must be read before
        // the snapshots. The same index then names the same parameter in every snapshot and in
        // driven_, from_ and override_.
        for (auto& p : mixer->params_) s.values.push_back(p.defaultValue);
        if (sj.contains("values")) {
            const Json& v = sj["values"];
            if (!v.is_object()) {
                problem = where + ": \"values\" must map parameter names to numbers";
                return fail();
            }
            for (auto it = v.begin(); it != v.end(); ++it) {
                int index = -1;
                for (size_t p = 0; p < mixer->params_.size(); ++p)
                    if (mixer->params_[p].name == it.key()) index = int(p);
                if (index < 0) {
                    problem = where + " sets the unknown parameter \"" + it.key() + "\"";
                    return fail();
                }
                if (!it.value().is_number() || !std::isfinite(it.value().get<double>())) {
                    problem = where + ": the value of \"" + it.key() + "\" must be a number";
                    return fail();
                }
                const Parameter& p = mixer->params_[size_t(index)];
                float value = it.value().get<float>();
                // A value outside the range is refused here, whereas SetFloat clamps it; the
                // limits themselves are allowed.
                if (value < p.min || value > p.max) {
                    problem = Str(where, " gives \"", p.name, "\" ", value, ", outside its range ", p.min, "..", p.max);
                    return fail();
                }
                s.values[size_t(index)] = value;
            }
        }
        mixer->snapshots_.push_back(std::move(s));
    }

    if (j.contains("startSnapshot")) {
        AudioMixerSnapshot start =
            j["startSnapshot"].is_string() ? mixer->FindSnapshot(j["startSnapshot"].get<std::string>()) : AudioMixerSnapshot();
        if (!start) {
            problem = "\"startSnapshot\" must name one of the snapshots";
            return fail();
        }
        mixer->target_ = start.index();
    }
    // The mixer starts settled on its start snapshot, with no blend. Without "startSnapshot",
    // target_ keeps its initial value. These vectors need one entry per parameter, since Current
    // and Advance index them without checks.
    mixer->driven_ = mixer->snapshots_[size_t(mixer->target_)].values;
    mixer->from_ = mixer->driven_;
    mixer->override_.assign(mixer->params_.size(), kNone);
    return mixer;
}

// ---- parameters

int AudioMixer::FindExposed(std::string_view name) const {
    // Unknown and unexposed names both give -1, so callers cannot tell the two apart.
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].exposed && params_[i].name == name) return int(i);
    return -1;
}

float AudioMixer::Current(int p) const {
    float o = override_[size_t(p)];
    // NaN marks "no override". It has to be tested with isnan, as NaN never compares equal, not
    // even to kNone.
    return std::isnan(o) ? driven_[size_t(p)] : o;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    int p = FindExposed(name);
    if (p < 0) {
        LogWarning(Str("Mixer \"", path(), "\" has no exposed parameter \"", name, "\""));
        return false;
    }
    // A stored NaN would read as "no override" and silently undo an earlier SetFloat.
    if (std::isnan(value)) {
        LogWarning(Str("Mixer \"", path(), "\": \"", name, "\" cannot be set to a value that is not a number"));
        return false;
    }
    const Parameter& param = params_[size_t(p)];
    // The override hides the snapshot value until ClearFloat; transitions write only driven_ and
    // so do not end it. With a maximum of 20, setting 30 stores 20.
    override_[size_t(p)] = math::Clamp(value, param.min, param.max);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& out) const {
    int p = FindExposed(name);
    if (p < 0) return false;
    // During a transition this is the blended value of the moment, unless an override is set. When
    // the name is not found, out stays as it was.
    out = Current(p);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    int p = FindExposed(name);
    if (p < 0) return false;
    // The value falls back to driven_, which may have moved on under the override, so it can jump.
    override_[size_t(p)] = kNone;
    return true;
}

float AudioMixer::ParameterValue(std::string_view name) const {
    // Exposed or not, any parameter can be read here; an unknown name gives NaN, to be tested with
    // isnan.
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].name == name) return Current(int(i));
    return kNone;
}

float AudioMixer::GroupVolumeDb(int group) const {
    // Adding dB equals multiplying gains: parameters at -6 and 2 give -4. A group without
    // parameters stays at 0 dB, a gain of 1. The sum is not clamped, so two parameters at 20 give
    // 40.
    float dB = 0;
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i].group == group) dB += Current(int(i));
    return dB;
}

float AudioMixer::GroupGain(int group) const {
    float gain = 1;
    // Multiplies the group's own gain with that of each ancestor up to the root: -20 dB under a
    // root at -20 dB gives 0.1 * 0.1 = 0.01. One silent ancestor silences the group, and an index
    // out of range gives 1.
    for (int g = group; g >= 0 && g < groupCount(); g = groups_[size_t(g)].parent) gain *= DbToGain(GroupVolumeDb(g));
    return gain;
}

// ---- snapshots

AudioMixerSnapshot AudioMixer::FindSnapshot(std::string_view name) {
    for (size_t i = 0; i < snapshots_.size(); ++i)
        if (snapshots_[i].name == name) return AudioMixerSnapshot(shared_from_this(), int(i));
    return {};
}

AudioMixerGroup AudioMixer::FindGroup(std::string_view name) {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return AudioMixerGroup(shared_from_this(), int(i));
    return {};
}

void AudioMixer::TransitionToSnapshot(int index, float seconds) {
    // A bad index leaves a running transition undisturbed.
    if (index < 0 || index >= snapshotCount()) {
        LogError(Str("Mixer \"", path(), "\" has no snapshot number ", index));
        return;
    }
    target_ = index;
    const std::vector<float>& to = snapshots_[size_t(index)].values;
    // Zero, negative and NaN durations all jump at once, so duration_ is above zero whenever
    // transitioning_ is set here, and Advance can divide by it.
    if (!(seconds > 0)) {
        driven_ = to;
        transitioning_ = false;
        return;
    }
    // Starts from the present blend, not from the previous snapshot, so interrupting a transition
    // causes no jump: halfway from 0 to -20, the next one begins at -10.
    from_ = driven_;
    elapsed_ = 0;
    duration_ = seconds;
    transitioning_ = true;
    startFrame_ = Engine::HasCurrent() ? Engine::Current().clock().frameCount : 0;
    // The transition is set up all the same; the warning appears once per process, not once per
    // mixer.
    if (Engine::HasCurrent() && !Engine::Current().Get<AudioModule>()) {
        static bool warned = false;
        if (!warned) LogWarning("Mixer transitions stand still: the engine has no AudioModule (InstallModules adds it)");
        warned = true;
    }
    // Unlike shared_from_this, lock() gives null instead of throwing when no shared pointer owns
    // the mixer.
    if (auto self = weak_from_this().lock()) AudioModule::Track(self);
}

void AudioMixer::Advance(float seconds) {
    if (!transitioning_) return;
    // Negative time counts as zero, so a blend never runs backwards.
    elapsed_ += std::max(seconds, 0.0f);
    const std::vector<float>& to = snapshots_[size_t(target_)].values;
    if (elapsed_ >= duration_) {
        // Copies the target values instead of blending at 1, so the end is exact and an overlong
        // step cannot overshoot.
        driven_ = to;
        transitioning_ = false;
        return;
    }
    const float f = elapsed_ / duration_;
    // Volumes blend linearly in dB, not in gain: halfway from 0 to -20 is -10 dB, a gain of about
    // 0.32. With a duration of 2 and 0.5 elapsed, f is 0.25 and the value -5.
    for (size_t i = 0; i < driven_.size(); ++i) driven_[i] = from_[i] + (to[i] - from_[i]) * f;
}

const std::string& AudioMixerSnapshot::name() const {
    // The method returns a reference, so the empty name must outlive the call.
    static const std::string none;
    return *this ? mixer_->snapshotName(index_) : none;
}

void AudioMixerSnapshot::TransitionTo(float seconds) const {
    if (*this) mixer_->TransitionToSnapshot(index_, seconds);
}

const std::string& AudioMixerGroup::name() const {
    static const std::string none;
    return *this ? mixer_->groupName(index_) : none;
}

// An empty handle gives 1, leaving the level unchanged.
float AudioMixerGroup::gain() const { return *this ? mixer_->GroupGain(index_) : 1.0f; }

// ---- scene fields: {"mixer": "audio/master.mixer.json", "snapshot": "Pause"} and {"mixer": ..., "group": "Music"}

namespace {

// Reads and writes one kind of mixer reference; the void pointers passed in must point to a Ref of
// that same kind. The key given to the constructor is kept as a pointer, so its text must outlive
// the codec.
template <class Ref>
struct MixerPartCodec final : Codec {
    const char* key;       // "snapshot" or "group"
    explicit MixerPartCodec(const char* k) : key(k) {}
    std::string TypeName() const override { return Str("mixer ", key); }

    bool Read(void* p, const Json& j, LoadContext& ctx) const override {
        auto& out = *static_cast<Ref*>(p);
        if (j.is_null()) {
            // Null clears the reference; Write produces null for an empty one, so that state
            // survives a save and load.
            out = Ref();
            return true;
        }
        // Exactly two entries, with both keys required, leaves no room for unknown or misspelt
        // ones.
        if (!j.is_object() || j.size() != 2 || !j.contains("mixer") || !j["mixer"].is_string() || !j.contains(key) ||
            !j[key].is_string()) {
            ctx.Fail(Str("expected {\"mixer\": \"audio/....mixer.json\", \"", key, "\": \"Name\"}"));
            return false;
        }
        const std::string path = j["mixer"].get<std::string>();
        auto mixer = LoadAsset<AudioMixer>(path);
        if (!mixer) {
            ctx.Fail("mixer \"" + path + "\" cannot be loaded");
            return false;
        }
        const std::string name = j[key].get<std::string>();
        Ref found;
        // Chosen at compile time, because the two lookups return different types and only one of
        // them can be assigned to found.
        if constexpr (std::is_same_v<Ref, AudioMixerSnapshot>) found = mixer->FindSnapshot(name);
        else found = mixer->FindGroup(name);
        if (!found) {
            ctx.Fail(Str("mixer \"", path, "\" has no ", key, " \"", name, "\""));
            return false;
        }
        // The field is assigned only once everything has been found, so a failed read leaves its
        // former value.
        out = std::move(found);
        return true;
    }

    void Write(const void* p, Json& out) const override {
        auto& r = *static_cast<const Ref*>(p);
        if (!r) {
            out = nullptr;
            return;
        }
        out = Json::object();
        // Saves path and name rather than the index, so a reference still resolves after groups or
        // snapshots are reordered in the mixer file.
        out["mixer"] = r.audioMixer()->path();
        out[key] = r.name();
    }

    // The copy refers to the same mixer as the source; cloning does not duplicate the mixer, so
    // its overrides and transitions are shared.
    void Copy(void* dst, const void* src, const CloneContext&) const override {
        *static_cast<Ref*>(dst) = *static_cast<const Ref*>(src);
    }
};

}  // namespace

const Codec& FieldCodec<AudioMixerSnapshot>::Get() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static MixerPartCodec<AudioMixerSnapshot> codec("snapshot");
    return codec;
}

const Codec& FieldCodec<AudioMixerGroup>::Get() {
    static MixerPartCodec<AudioMixerGroup> codec("group");
    return codec;
}

}  // namespace engine
