// soundgen: renders the game's music and sounds from fixed seeds and writes them under assets/.
//   soundgen [--assets DIR] [--only TEXT] [--wav] [--rate HZ] [--seed N] [--jobs N] [--list]
// Writes each sound of the catalog to DIR/<its file> (Ogg Vorbis, or WAV with --wav), the index
// DIR/audio/sounds.json when the whole catalog is made, and prints each sound's figures. Exits with 1
// when a sound clips, a loop's seam clicks, or an Ogg file does not decode to the rendered length.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "soundgen/catalog.h"
#include "soundgen/measure.h"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

constexpr int kOk = 0, kFailed = 1, kUsage = 2;
constexpr double kClipLimitDb = -0.3;
// Twelve quality steps, each tried without and with the swell.
constexpr int kLoopVariants = 24;
// The largest step the codec may add at a loop's seam: -48 dBFS, under the codec's own error
// elsewhere in the waveform.
constexpr double kCodecSeamLimit = 0.004;

// The worse channel decides, since a click in one ear is enough to be heard.
double SeamMismatch(const Clip& rendered, const Clip& decoded) {
    double m = CodecSeamStep(rendered.audio.l, decoded.audio.l);
    if (rendered.stereo() && decoded.stereo()) m = std::max(m, CodecSeamStep(rendered.audio.r, decoded.audio.r));
    return m;
}

struct Options {
    fs::path assets = "assets";
    std::string only;
    bool wav = false, list = false;
    double rate = 44100;
    // Tells an explicit --rate from the default; without it each sound is rendered at its own
    // catalog rate.
    bool rateSet = false;
    std::uint64_t seed = kBaseSeed;
    unsigned jobs = 4;
};

// One worker fills each Result, and the main thread reads it after the join. An empty `error`
// means that no write or read failed.
struct Result {
    // Not owned: it points into the catalog, which has to outlive the results.
    const SoundDef* sound = nullptr;
    Figures rendered, decoded;
    // Stays false for WAV output, which makes Problem skip the checks on decoded audio.
    bool hasDecoded = false;
    std::size_t frames = 0, decodedFrames = 0, bytes = 0;
    int channels = 1;
    double seconds = 0;  // time taken to render
    std::string file, error;
    bool seamClean = true, decodedSeamClean = true;
    double seamMismatch = 0;
};

int Usage() {
    std::cerr << "usage: soundgen [--assets DIR] [--only TEXT] [--wav] [--rate HZ] [--seed N] [--jobs N] [--list]\n"
                 "  renders every sound of the catalog (or those whose file contains TEXT) into DIR (default assets)\n";
    return kUsage;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves `i` past it. At the end of the line it yields
        // null, the option's condition fails, and Parse returns false as for an unknown option.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--wav") o.wav = true;
        else if (a == "--list") o.list = true;
        else if ((a == "--assets" || a == "--only" || a == "--rate" || a == "--seed" || a == "--jobs") && (v = value())) {
            // Text that is not a number becomes 0: for --rate the final check then rejects it, for
            // --jobs it is raised to 1, and for --seed it is used as seed 0.
            if (a == "--assets") o.assets = v;
            else if (a == "--only") o.only = v;
            else if (a == "--rate") o.rate = std::atof(v), o.rateSet = true;
            else if (a == "--seed") o.seed = std::strtoull(v, nullptr, 10);
            else o.jobs = static_cast<unsigned>(std::max(1, std::atoi(v)));
        } else {
            return false;
        }
    }
    return o.rate >= 8000;
}

// Runs on several threads at once, so it writes only to its own Result and to files named after
// its sound.
Result Make(const SoundDef& sound, const Options& o) {
    Result r;
    r.sound = &sound;
    auto start = std::chrono::steady_clock::now();
    // The timer covers this call alone; measuring and encoding are left out of the printed time.
    Clip clip = Render(sound, o.rateSet ? o.rate : sound.rate, o.seed);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.frames = clip.frames();
    r.channels = clip.stereo() ? 2 : 1;
    r.rendered = clip.stereo() ? Measure(clip.audio, clip.rate, sound.loop) : Measure(clip.audio.l, clip.rate, sound.loop);
    r.seamClean = !sound.loop || (SeamIsClean(clip.audio.l) && (!clip.stereo() || SeamIsClean(clip.audio.r)));
    r.file = sound.file;
    // The new extension goes into r.file too, so the table and the index name the file that was
    // really written.
    if (o.wav) r.file = fs::path(r.file).replace_extension(".wav").string();
    fs::path path = o.assets / r.file;
    // The error_code forms of the filesystem calls do not throw on file errors; an exception
    // leaving a worker thread would end the whole program.
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // WAV needs no trials or decoding, whether it was asked for with --wav or is the format the
    // catalog names.
    if (o.wav || fs::path(r.file).extension() == ".wav") {
        if (!WriteWav(path.string(), clip, r.error)) return r;
        r.bytes = static_cast<std::size_t>(fs::file_size(path, ec));
        return r;
    }
    // A lossy codec leaves its own small error in the waveform, and the loop's two ends carry
    // different errors. Among a few encodings of the loop, at slightly raised qualities and some
    // with the last tenth of a second shaped by an inaudible swell (the final frames themselves
    // untouched), the first whose decoded ends meet within the limit, or else the best, is kept.
    std::uint32_t serial = static_cast<std::uint32_t>(SoundSeed(sound, o.seed));
    int variants = sound.loop ? kLoopVariants : 1;
    // Larger than the 1e6 given to a wrong length, so the first variant is kept even then and
    // Problem has a frame count to report.
    double best = 1e9;
    fs::path trial = path;
    // Appends to the name, as in Level0.ogg.trial. Variants are written there so that `path` holds
    // the best one so far.
    trial += ".trial";
    for (int v = 0; v < variants; ++v) {
        Clip candidate = clip;
        // The shaped stretch is the last 4096 frames, or a quarter of a shorter clip, and the
        // final sixteenth of it stays as rendered. For a long clip that leaves 256 frames, so the
        // seam itself is not altered.
        std::size_t width = std::min<std::size_t>(candidate.frames() / 4, 4096), keep = width / 16;
        for (std::size_t i = 0; v > 0 && i < width - keep; ++i) {
            // The squared sine rises from 0 and returns to it, so the swell joins the untouched
            // audio on both sides without a step.
            double w = std::sin(kPi * static_cast<double>(i) / static_cast<double>(width - keep));
            // Odd variants peak at 1% gain, under 0.1 dB; for even ones the factor is exactly 1.
            float gain = static_cast<float>(1.0 + 0.01 * (v % 2) * w * w);
            std::size_t at = candidate.frames() - width + i;
            candidate.audio.l[at] *= gain;
            if (candidate.stereo()) candidate.audio.r[at] *= gain;
        }
        Clip back;
        // Integer division gives each pair of variants one quality: 0 and 1 use the sound's own, 2
        // and 3 add 0.04, and 22 and 23 add 0.44, capped at 1.
        float quality = std::min(1.0f, sound.quality + 0.04f * static_cast<float>(v / 2));
        if (!WriteOgg(trial.string(), candidate, sound.loop, quality, serial, r.error) ||
            !ReadOgg(trial.string(), back, r.error))
            return r;
        // Ends of clips with different lengths cannot be compared, so a wrong length scores worse
        // than real mismatches and loses to a variant of the right length.
        double mismatch = back.frames() == candidate.frames() ? SeamMismatch(candidate, back) : 1e6;
        if (mismatch >= best) continue;
        best = mismatch;
        // Moves the trial over the previous best. The decoded figures set below have to describe
        // this same variant, so they are updated only here.
        fs::rename(trial, path, ec);
        r.hasDecoded = true;
        r.seamMismatch = mismatch;
        r.decodedFrames = back.frames();
        r.decoded = back.stereo() ? Measure(back.audio, back.rate, sound.loop) : Measure(back.audio.l, back.rate, sound.loop);
        // Either test is enough: the codec added almost no step at the seam, or the decoded loop
        // passes the same curvature test as the rendered one.
        r.decodedSeamClean = !sound.loop || mismatch <= kCodecSeamLimit ||
                             (SeamIsClean(back.audio.l) && (!back.stereo() || SeamIsClean(back.audio.r)));
        if (r.decodedSeamClean) break;
    }
    // Clears away a last variant that lost. When the winner was the last one tried, the file has
    // already been renamed and there is nothing to remove.
    fs::remove(trial, ec);
    r.bytes = static_cast<std::size_t>(fs::file_size(path, ec));
    return r;
}

// Gives the first problem found, or an empty string, and so decides both the table's last column
// and the exit status. I/O errors come first because the figures may not be filled in after one.
std::string Problem(const Result& r) {
    if (!r.error.empty()) return r.error;
    if (r.rendered.peakDb > kClipLimitDb) return "clips";
    if (!r.seamClean) return "the loop's seam clicks";
    if (r.hasDecoded && r.decodedFrames != r.frames) return "decodes to " + std::to_string(r.decodedFrames) + " frames, not " + std::to_string(r.frames);
    // Encoding can push peaks up a little, so the decoded limit is full scale and not the stricter
    // -0.3 dB used for the rendering.
    if (r.hasDecoded && r.decoded.peakDb > 0.0) return "clips once encoded";
    if (r.hasDecoded && !r.decodedSeamClean) return "the encoded loop's seam clicks";
    return "";
}

void Print(const Result& r) {
    const Figures& f = r.rendered;
    // The columns follow the heading printed in main, so the two formats have to change together.
    // The encoded seam step is shown in dB for encoded loops and as 0 for everything else.
    std::printf("%-34s %s %6.2fs %6.1f %6.1f %6.1f %6.0f  %3.0f %3.0f %3.0f %3.0f %5.2f %8.5f %6.2f %6.0f %5.0fK %5.2fs %s\n", r.file.c_str(),
                r.channels == 2 ? "st" : "mo", f.seconds, f.peakDb, f.rmsDb, f.loudness, f.centroidHz, 100 * f.bands[0], 100 * f.bands[1],
                100 * f.bands[2], 100 * f.bands[3], f.stereoCorrelation, f.seamJump, f.seamRatio, r.sound->loop && r.hasDecoded ? GainToDb(r.seamMismatch) : 0.0,
                static_cast<double>(r.bytes) / 1024.0, r.seconds, Problem(r).c_str());
}

void WriteIndex(const Options& o, const std::vector<Result>& results) {
    // The ordered type keeps keys as inserted, so the file's layout stays the same from run to
    // run.
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const Result& r : results) {
        nlohmann::ordered_json s;
        s["file"] = r.file;
        s["kind"] = KindName(r.sound->kind);
        s["loop"] = r.sound->loop;
        s["channels"] = r.channels;
        // Rounded to milliseconds: 12.34567 becomes 12.346.
        s["seconds"] = std::round(r.rendered.seconds * 1000.0) / 1000.0;
        s["purpose"] = r.sound->purpose;
        sounds.push_back(s);
    }
    nlohmann::ordered_json index;
    index["about"] = "Made by tools/soundgen (cmake --build --preset default --target sounds); file names are relative to assets/.";
    index["sounds"] = sounds;
    std::ofstream(o.assets / "audio" / "sounds.json") << index.dump(1) << "\n";

    // The same list for people: grouped by kind, with each sound's length and use.
    std::ofstream readme(o.assets / "audio" / "README.md");
    readme << "# The game's sounds\n\n"
              "Made by `tools/soundgen` from fixed seeds: `cmake --build --preset default --target sounds` renders them\n"
              "again (well under a minute). Scenes name a clip by its path under `assets/`, e.g. `audio/music/Level0.ogg`.\n"
              "`sounds.json` holds the same list for tools.\n\n"
              "- Music and ambience beds are stereo 44.1 kHz loops whose end runs on into their start (set the source\n"
              "  to loop); the finale plays once. Music is mixed around -21 dBFS RMS with peaks under -3 dBFS,\n"
              "  beds around -30 dBFS with peaks at -12 dBFS, so that effects stand out above both.\n"
              "- Calls, footsteps, effects, enemy sounds and interface clicks are mono one-shots, peaking between\n"
              "  -4 and -8 dBFS, for positional sources. The enemy presence sounds are mono loops kept as 16-bit\n"
              "  WAV at 22.05 kHz, so that their short seam is exact.\n";
    // These have to equal the strings from KindName. A kind not listed here would still be in the
    // JSON but be left out of the README.
    const char* kinds[] = {"music", "ambience", "call", "footstep", "effect", "enemy", "interface"};
    for (const char* kind : kinds) {
        readme << "\n## " << kind << "\n\n| file | loop | seconds | purpose |\n|---|---|---|---|\n";
        for (const auto& sound : sounds)
            if (sound["kind"] == kind)
                readme << "| " << sound["file"].get<std::string>() << " | " << (sound["loop"].get<bool>() ? "yes" : "") << " | "
                       << sound["seconds"].get<double>() << " | " << sound["purpose"].get<std::string>() << " |\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return Usage();
    std::vector<const SoundDef*> chosen;
    // --only is a plain, case-sensitive substring of the file path, not a pattern.
    for (const SoundDef& s : Catalog())
        if (o.only.empty() || s.file.find(o.only) != std::string::npos) chosen.push_back(&s);
    // Comes before the codec check, so the catalog can be listed by a build without Ogg support.
    if (o.list) {
        for (const SoundDef* s : chosen) std::printf("%-36s %-9s %s\n", s->file.c_str(), KindName(s->kind), s->purpose.c_str());
        return kOk;
    }
    if (!o.wav && !CanWriteOgg()) {
        std::cerr << "soundgen: this build cannot write Ogg Vorbis (install libvorbis-dev); use --wav\n";
        return kFailed;
    }
    auto start = std::chrono::steady_clock::now();
    // Sized before the threads start and not resized after. Each worker writes to its own slots,
    // so no lock is needed, and the table keeps catalog order whichever sound finishes first.
    std::vector<Result> results(chosen.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < std::min<std::size_t>(o.jobs, chosen.size()); ++j)
        workers.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker, and a worker stops at
            // its first index past the end. With 3 sounds and 2 workers the counter finishes at 5.
            for (std::size_t i; (i = next++) < chosen.size();) results[i] = Make(*chosen[i], o);
        });
    // The results may be read only after this, and destroying a thread that has not been joined
    // would terminate the program.
    for (std::thread& w : workers) w.join();

    std::printf("%-34s ch %7s %6s %6s %6s %6s  %-15s %5s %8s %6s %6s %6s %6s\n", "file", "length", "peak", "rms", "loud", "centr",
                "bands <250/2k/6k/>", "corr", "seamjump", "seam", "enc", "size", "time");
    int status = kOk;
    std::size_t bytes = 0;
    for (const Result& r : results) {
        Print(r);
        bytes += r.bytes;
        // A failure does not stop the loop, so the table still shows every sound.
        if (!Problem(r).empty()) status = kFailed;
    }
    double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu sounds, %.1f KB, %.1f s\n", results.size(), static_cast<double>(bytes) / 1024.0, took);
    // A partial run would shrink the index to its few sounds, and a failed one would list bad
    // files; both leave the existing index as it is.
    if (o.only.empty() && status == kOk) WriteIndex(o, results);
    return status;
}
