// The main thread's side of the output.
//
// Design notes. Voice slots belong to the main thread: it picks a free one for each Play or one-shot,
// fills in the slot's description every frame from the source (volume times the group's gain times
// the positional gains, the rate from the clip and the pitch, loop and pause), and frees the slot when
// the audio thread reports the voice's end, when the source stops it, or when the source is gone. A
// freed slot may be reused at once (the serial tells the audio thread it is a new voice), but the clip
// data and the stream it read are kept on the retired list until the audio thread has acknowledged a
// table published after the slot let them go. Nothing the audio thread touches is ever freed under it.
#include "audio_output.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {

AudioOutput::AudioOutput(const AudioModule::Options& options) {
    int rate = options.sampleRate > 0 ? options.sampleRate : 48000;
    if (options.device) {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        if (driver && std::string_view(driver) == "dummy") {
            Log("Sound: the dummy audio driver is chosen, so the mix follows the game clock");
        } else {
            std::string problem;
            device_ = audio::AudioDevice::Open(rate, &AudioOutput::DeviceCallback, this, &problem);
            if (device_)
                rate = device_->sampleRate();
            else
                LogWarning(Str("No sound device (", problem, "): the game plays silently, mixed on the game clock"));
        }
    }
    mixer_ = std::make_unique<VoiceMixer>(rate);
    streamer_ = std::make_unique<Streamer>(device_ != nullptr);
    for (int i = 0; i < kMaxVoices; ++i) freeSlots_[i] = kMaxVoices - 1 - i;
    freeCount_ = kMaxVoices;
    retired_.reserve(2 * kMaxVoices);
    block_.assign(size_t(2 * kMixBlock), 0.0f);
    if (device_) {
        Log(Str("Sound: playing at ", rate, " Hz"));
        device_->Start();
    }
}

AudioOutput::~AudioOutput() {
    device_.reset();    // no callback runs after this
    streamer_.reset();  // nor any fill
    StopCapture();
}

void AudioOutput::DeviceCallback(void* self, float* out, int frames) {
    auto* o = static_cast<AudioOutput*>(self);
    o->mixer_->Render(out, frames);
    if (o->capturing_.load(std::memory_order_acquire)) {
        const int64_t dropped = o->captureRing_->Push(out, frames);
        if (dropped) o->captureDropped_.fetch_add(dropped, std::memory_order_relaxed);
    }
}

// ---- voices

int AudioOutput::Start(AudioSource& owner, const std::shared_ptr<AudioClip>& clip, double startSeconds, bool oneShot,
                       float volumeScale, uint32_t* serial) {
    if (!clip || !clip->loaded()) return -1;
    if (freeCount_ == 0) {
        if (!warnedFull_)
            LogWarning(Str("All ", kMaxVoices, " voices are playing: \"", clip->name(),
                           "\" and later sounds are dropped until one ends"));
        warnedFull_ = true;
        return -1;
    }
    const int slot = freeSlots_[--freeCount_];
    Record& r = records_[slot];
    r.used = true;
    r.owner = &owner;
    r.clip = clip;
    r.oneShot = oneShot;
    r.volumeScale = std::max(volumeScale, 0.0f);
    r.serial = ++serial_ == 0 ? ++serial_ : serial_;

    VoiceParams& p = mixer_->voice(slot);
    p = VoiceParams{};
    p.active = true;
    p.serial = r.serial;
    p.channels = clip->channels();
    p.frames = clip->frames();
    const double startFrame = std::clamp(startSeconds * clip->frequency(), 0.0, double(clip->frames() - 1));
    if (clip->isStreamed()) {
        std::string problem;
        r.stream = AudioStream::Open(*clip, int64_t(startFrame), !oneShot && owner.loop, &problem);
        if (!r.stream) {
            LogWarning(Str("Audio clip \"", clip->name(), "\" cannot be streamed (", problem, "); it stays silent"));
            Release(slot);
            return -1;
        }
        streamer_->Add(r.stream.get());
        p.stream = r.stream.get();
        p.startFrame = startFrame - double(r.stream->startFrame());  // the part of a frame the stream cannot seek to
    } else {
        p.samples = clip->data();
        p.startFrame = startFrame;
    }
    Describe(p, r, owner, ListenerPose::Of(AudioListener::current()));
    *serial = r.serial;
    return slot;
}

void AudioOutput::Release(int slot) {
    Record& r = records_[slot];
    if (r.stream) streamer_->Remove(r.stream.get());
    if (r.clip || r.stream) retired_.push_back({std::move(r.clip), std::move(r.stream), published_ + 1});
    r = Record{};
    mixer_->voice(slot) = VoiceParams{};
    freeSlots_[freeCount_++] = slot;
    warnedFull_ = false;
}

void AudioOutput::Stop(int slot, uint32_t serial) {
    if (Owns(slot, serial)) Release(slot);
}

void AudioOutput::StopAllOf(const AudioSource& owner) {
    const ObjectId id = owner.id();
    for (int i = 0; i < kMaxVoices; ++i)
        if (records_[i].used && records_[i].owner.id() == id) Release(i);
}

bool AudioOutput::Playing(int slot, uint32_t serial) const {
    return Owns(slot, serial) && !mixer_->HasEnded(slot, serial);
}

double AudioOutput::Time(int slot, uint32_t serial) const {
    if (!Owns(slot, serial)) return 0;
    const Record& r = records_[slot];
    const double before = mixer_->voice(slot).startFrame + (r.stream ? double(r.stream->startFrame()) : 0.0);
    return mixer_->PositionOf(slot, serial, before) / r.clip->frequency();
}

void AudioOutput::Describe(VoiceParams& p, const Record& r, const AudioSource& src,
                           const ListenerPose& listener) const {
    const float volume = src.mute ? 0.0f : math::Clamp01(src.volume) * r.volumeScale * src.outputAudioMixerGroup.gain();
    const StereoGain g = SpatialGain(listener, src.transform().position(), src.spatialBlend, src.minDistance,
                                     src.maxDistance, src.rolloffMode);
    p.gainLeft = volume * g.left;
    p.gainRight = volume * g.right;
    const float pitch = std::isfinite(src.pitch) ? math::Clamp(src.pitch, 0.0f, kMaxVoiceStep) : 1.0f;
    p.step = float(double(r.clip->frequency()) / mixer_->sampleRate()) * pitch;
    p.loop = !r.oneShot && src.loop;
    p.paused = src.isPaused();
    if (r.stream) r.stream->SetLoop(p.loop);
}

void AudioOutput::Collect() {
    for (int i = 0; i < kMaxVoices; ++i) {
        const Record& r = records_[i];
        if (r.used && (!r.owner.get() || mixer_->HasEnded(i, r.serial))) Release(i);
    }
}

// ---- the frame

void AudioOutput::EndFrame(double realSeconds) {
    Collect();
    const ListenerPose listener = ListenerPose::Of(AudioListener::current());
    for (int i = 0; i < kMaxVoices; ++i)
        if (records_[i].used) Describe(mixer_->voice(i), records_[i], *records_[i].owner.get(), listener);
    published_ = mixer_->Publish();
    if (device_) {
        DrainCapture();
    } else {
        MixFor(realSeconds);
        Collect();
    }
    const uint64_t ack = mixer_->acknowledged();
    for (size_t i = 0; i < retired_.size();) {
        if (retired_[i].version <= ack) {
            retired_[i] = std::move(retired_.back());
            retired_.pop_back();
        } else {
            ++i;
        }
    }
}

void AudioOutput::MixFor(double seconds) {
    if (device_ || !(seconds > 0)) return;
    clockSeconds_ += seconds;
    const int64_t target = int64_t(std::llround(clockSeconds_ * mixer_->sampleRate()));
    while (mixedFrames_ < target) {
        const int n = int(std::min<int64_t>(target - mixedFrames_, kMixBlock));
        streamer_->FillAll();
        mixer_->Render(block_.data(), n);
        if (capture_.active()) capture_.Write(block_.data(), n);
        mixedFrames_ += n;
    }
}

// ---- capture

bool AudioOutput::StartCapture(const std::string& wavPath) {
    StopCapture();
    capture_.Reset();
    if (wavPath.empty()) {
        capture_.KeepInMemory();
    } else {
        std::string problem;
        if (!capture_.Open(wavPath, mixer_->sampleRate(), &problem)) {
            LogError(Str("The sound cannot be captured to \"", wavPath, "\": ", problem));
            return false;
        }
    }
    if (device_) {
        if (!captureRing_) captureRing_ = std::make_unique<audio::FrameRing>(int64_t(mixer_->sampleRate()) * 8);
        captureRing_->Drain([](const float*, int64_t) {});
        capturing_.store(true, std::memory_order_release);
    }
    return true;
}

void AudioOutput::DrainCapture() {
    if (!capturing_.load(std::memory_order_relaxed)) return;
    captureRing_->Drain([this](const float* data, int64_t frames) { capture_.Write(data, frames); });
}

void AudioOutput::StopCapture() {
    if (capturing_.exchange(false)) {
        captureRing_->Drain([this](const float* data, int64_t frames) { capture_.Write(data, frames); });
        if (const int64_t lost = captureDropped_.exchange(0))
            LogWarning(Str("The sound capture lost ", lost, " frames while the game was too busy to write them"));
    }
    capture_.Close();
}

}  // namespace engine
