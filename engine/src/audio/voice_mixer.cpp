// The mixing core: the table hand-over between the threads, and each voice's walk through its clip.
//
// Design notes. The voice table is triple-buffered: the main thread copies its edited table into the
// back slot and swaps it with the middle one; the audio thread, at the start of each Render, swaps
// its front slot with the middle one when a fresh table is there. Neither side ever waits. A voice
// restarts whenever its serial changes, so a Play lost between two hand-overs (played and stopped
// within one audio block) simply never sounds. The audio thread keeps its own per-voice position and
// last gains; gains ramp from the last block's to the new ones across each block, so volume changes
// and moving sources never click. Decoded clips carry zero frames after their last, so the kernels'
// reads never leave the clip's memory; the frames whose next frame lies past the end (or wraps round
// for a loop) go one at a time. The whole walk over the voices is built twice, once for plain x86-64
// and once for AVX2 (picked at run time): the processor then never switches between the two
// instruction encodings inside a block, which costs more than the kernels themselves on some.
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio_stream.h"
#include "mix_kernels.h"

namespace engine {
namespace {

constexpr int kFresh = 4;
constexpr int kSegment = kMixBlock;       // frames per kernel call at most
constexpr double kEdgeMargin = 1.0 / 64;  // float positions inside a call may round up by less than this

template <class K>
void Kernel(int channels, const float* src, float pos, float step, int count, float* l, float* r, float gl, float dgl,
            float gr, float dgr) {
    if (channels == 2)
        K::Stereo(src, pos, step, count, l, r, gl, dgl, gr, dgr);
    else
        K::Mono(src, pos, step, count, l, r, gl, dgl, gr, dgr);
}

// Frames that can go through the kernel from pos before reading past frame `frames` - 1.
int FastFrames(double pos, double step, int64_t frames, int wanted) {
    const double limit = double(frames - 1) - kEdgeMargin;
    if (!(pos < limit)) return 0;
    if (step <= 0) return std::min(wanted, kSegment);
    const double n = std::ceil((limit - pos) / step);
    return int(std::min<double>({n, double(wanted), double(kSegment)}));
}

// One frame of interpolation with an explicit next frame (past the end: the loop's first, or silence).
void EdgeFrame(const float* src, int channels, int64_t i, double frac, const float* next, float* l, float* r, float gl,
               float gr) {
    const float f = float(frac);
    if (channels == 2) {
        const float* a = src + 2 * i;
        *l += (a[0] + (next[0] - a[0]) * f) * gl;
        *r += (a[1] + (next[1] - a[1]) * f) * gr;
    } else {
        const float s = src[i] + (next[0] - src[i]) * f;
        *l += s * gl;
        if (r) *r += s * gr;
    }
}

}  // namespace

struct VoiceBlock {
    using Runtime = VoiceMixer::Runtime;

    // Adds every active voice of the table into the mixer's sums.
    template <class K>
    static void Run(VoiceMixer& m, const VoiceMixer::State& s, int frames) {
        for (int v = 0; v < kMaxVoices; ++v)
            if (s.voices[v].active) Voice<K>(m, v, s.voices[v], frames);
    }

#if defined(__x86_64__)
    __attribute__((target("avx2,fma"), flatten)) static void RunAvx2(VoiceMixer& m, const VoiceMixer::State& s,
                                                                     int frames) {
        Run<audio::Avx2Kernels>(m, s, frames);
    }
#endif

    template <class K>
    static void Voice(VoiceMixer& m, int slot, const VoiceParams& p, int frames) {
        Runtime& rt = m.rt_[slot];
        if (p.serial != rt.serial) {
            rt.serial = p.serial;
            rt.pos = std::max(0.0, p.startFrame);
            rt.streamed = 0;
            rt.ended = false;
            rt.gainLeft = p.gainLeft;  // a voice starts at its gains rather than swelling into them
            rt.gainRight = p.gainRight;
        }
        if (!rt.ended && !p.paused) {
            const float step = std::clamp(std::isfinite(p.step) ? p.step : 0.0f, 0.0f, kMaxVoiceStep);
            const float gl = rt.gainLeft, gr = rt.gainRight;
            const float dgl = (p.gainLeft - gl) / float(frames), dgr = (p.gainRight - gr) / float(frames);
            // A mono voice heard the same on both sides goes into the centre sum, added to both at the end.
            const bool centre = K::kCentre && p.channels == 1 && gl == gr && p.gainLeft == p.gainRight;
            float* const l = centre ? m.centre_ : m.left_;
            float* const r = centre ? nullptr : m.right_;
            m.centreUsed_ |= centre;
            if (p.samples && p.frames > 0)
                rt.ended = Decoded<K>(m, rt, p, step, l, r, frames, gl, dgl, gr, dgr);
            else if (p.stream)
                rt.ended = Stream<K>(m, rt, p, step, l, r, frames, gl, dgl, gr, dgr);
            else
                rt.ended = true;
        }
        rt.gainLeft = p.gainLeft;
        rt.gainRight = p.gainRight;
        double at = rt.pos;
        if (p.stream) {
            const int64_t len = p.stream->length();
            const int64_t played = p.stream->startFrame() + rt.streamed;
            at = double(len > 0 ? played % len : played) + rt.pos;
        }
        m.pos_[slot].store(at, std::memory_order_relaxed);
        m.posSerial_[slot].store(rt.serial, std::memory_order_release);
        if (rt.ended) m.ended_[slot].store(rt.serial, std::memory_order_release);
    }

    template <class K>
    static bool Decoded(VoiceMixer&, Runtime& rt, const VoiceParams& p, float step, float* left, float* right,
                        int frames, float gl, float dgl, float gr, float dgr) {
        const float* src = p.samples;
        const int ch = p.channels;
        const int64_t len = p.frames;
        int o = 0;
        while (o < frames) {
            double pos = rt.pos;
            if (pos >= double(len)) {
                if (!p.loop) return true;
                rt.pos = std::fmod(pos, double(len));
                continue;
            }
            const int fast = FastFrames(pos, step, len, frames - o);
            if (fast > 0) {
                const int64_t base = int64_t(pos);
                Kernel<K>(ch, src + base * ch, float(pos - double(base)), step, fast, left + o,
                          right ? right + o : nullptr, gl + float(o) * dgl, dgl, gr + float(o) * dgr, dgr);
                rt.pos = pos + double(fast) * step;
                o += fast;
                continue;
            }
            const int64_t i = int64_t(pos);
            const float* next = i + 1 < len ? src + (i + 1) * ch : (p.loop ? src : src + len * ch);
            EdgeFrame(src, ch, i, pos - double(i), next, left + o, right ? right + o : nullptr, gl + float(o) * dgl,
                      gr + float(o) * dgr);
            rt.pos = pos + step;
            ++o;
        }
        if (rt.pos >= double(len)) {
            if (!p.loop) return true;
            rt.pos = std::fmod(rt.pos, double(len));
        }
        return false;
    }

    template <class K>
    static bool Stream(VoiceMixer&, Runtime& rt, const VoiceParams& p, float step, float* left, float* right,
                       int frames, float gl, float dgl, float gr, float dgr) {
        AudioStream& st = *p.stream;
        const int ch = st.channels();
        static const float kSilence[2] = {0, 0};
        int o = 0;
        while (o < frames) {
            // A finished stream's frames may all be read; a running one keeps its last for the next block.
            const bool done = st.finished();
            const int64_t avail = st.readable();
            if (rt.pos >= double(avail)) return done;  // at the end, or waiting for the decoder
            const int64_t want = int64_t(rt.pos + double(std::min(frames - o, kSegment)) * step) + 3;
            const int64_t n = std::min<int64_t>({avail, want, AudioStream::kScratchFrames});
            const float* src = st.Peek(n);
            int fast = FastFrames(rt.pos, step, n, frames - o);
            if (fast > 0) {
                Kernel<K>(ch, src, float(rt.pos), step, fast, left + o, right ? right + o : nullptr,
                          gl + float(o) * dgl, dgl, gr + float(o) * dgr, dgr);
                rt.pos += double(fast) * step;
                o += fast;
            } else if (done && n == avail) {
                const int64_t i = int64_t(rt.pos);
                const float* next = i + 1 < n ? src + (i + 1) * ch : kSilence;
                EdgeFrame(src, ch, i, rt.pos - double(i), next, left + o, right ? right + o : nullptr,
                          gl + float(o) * dgl, gr + float(o) * dgr);
                rt.pos += step;
                ++o;
            } else if (n < want && !done) {
                return false;  // the ring ran dry: the rest of this block is silent for this voice
            }
            const int64_t used = std::min<int64_t>(int64_t(rt.pos), n);
            if (used > 0) {
                st.Consume(used);
                rt.pos -= double(used);
                rt.streamed += used;
            }
            if (fast == 0 && used == 0 && !(done && n == avail)) return false;
        }
        return st.finished() && rt.pos >= double(st.readable());
    }
};

VoiceMixer::VoiceMixer(int sampleRate) : rate_(sampleRate), mixBlock_(&VoiceBlock::Run<audio::PortableKernels>) {
#if defined(__x86_64__)
    if (audio::HasAvx2()) mixBlock_ = &VoiceBlock::RunAvx2;
#endif
    limiter_.Configure(sampleRate);
}

uint64_t VoiceMixer::Publish() {
    State& back = slots_[back_];
    std::memcpy(static_cast<void*>(back.voices), edit_.voices, sizeof edit_.voices);
    back.version = ++version_;
    back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & 3;
    return version_;
}

double VoiceMixer::PositionOf(int slot, uint32_t serial, double before) const {
    if (posSerial_[slot].load(std::memory_order_acquire) != serial) return before;
    return pos_[slot].load(std::memory_order_relaxed);
}

void VoiceMixer::Render(float* out, int frames) {
    if (middle_.load(std::memory_order_relaxed) & kFresh)
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & 3;
    const State& s = slots_[front_];
    ack_.store(s.version, std::memory_order_release);
    while (frames > 0) {
        const int n = std::min(frames, kMixBlock);
        std::memset(left_, 0, sizeof(float) * size_t(n));
        std::memset(right_, 0, sizeof(float) * size_t(n));
        std::memset(centre_, 0, sizeof(float) * size_t(n));
        centreUsed_ = false;
        mixBlock_(*this, s, n);
        if (centreUsed_)
            for (int i = 0; i < n; ++i) {
                left_[i] += centre_[i];
                right_[i] += centre_[i];
            }
        limiter_.Process(left_, right_, n, out);
        out += 2 * n;
        frames -= n;
    }
}

}  // namespace engine
