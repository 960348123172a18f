// Command-line parsing.
#include "options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

// Turns the command line into an Options value, or into an error message followed by the usage
// text. ParseOptions reads the words from left to right, each option taking its values from the
// words after it, and gives up at the first bad one. Options that exclude each other are compared
// after the last word, so their order does not matter. An option given twice keeps its last value,
// while service faults add up by operation. The usage text and the error messages share the
// service module's own usage strings, so the two agree.
void PrintUsage() {
    std::fprintf(stderr,
                 "usage: game [options]\n"
                 "  --platform default|android   platform back-ends to use (default: default)\n"
                 "  --level N                    start in level N (0..6) after the boot\n"
                 "  --scene NAME                 start in the scene NAME (assets/scenes/NAME.json) after the boot\n"
                 "  --debug-overlay              show the debug overlay from the start (F3 toggles it)\n"
                 "  --headless                   no window and no sound device\n"
                 "  --seconds S                  run S seconds, then quit\n"
                 "  --frames N                   run N frames, then quit\n"
                 "  --data-dir DIR               where saves, preferences and the log go\n"
                 "  --assets DIR                 where the game's assets are\n"
                 "  --log-level info|warning|error|none\n"
                 "  --demo                       scripted tour: home, level 0, level 1, home\n"
                 "  --autoplay                   a scripted player walks the level by its route (with --level N: level N\n"
                 "                               at once; without: through the menus to level 0, pausing once)\n"
                 "  --screenshot PATH            write a PNG of the last frame\n"
                 "  --screenshot-every S DIR     write a PNG every S seconds into DIR\n"
                 "  --record FILE                write every frame's input and duration to FILE\n"
                 "  --replay FILE                play a recording back (its input and frame times), then quit\n"
                 "  --audio-capture PATH         write the mixed sound to a WAV file\n"
                 "  --input-script FILE          press keys at set times after a scene loads (headless)\n"
                 "  --seed N                     start the random numbers from N, so a run can be repeated\n"
                 "  --service-dir DIR            the game-service stand-in's storage (default: DATA/service)\n"
                 "  --service-latency N|Ns       its answers come N frames or N real seconds later\n"
                 "  --service-fault OP=KIND      make a request fail, repeatable (%s)\n",
                 engine::services::kFaultUsage);
}

namespace {
// The whole text must be a number: "12x" stops strtod at the x and is refused, and an empty text
// leaves end at the start and is refused too. Forms such as "1e3" are accepted as 1000.
bool ToNumber(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text;
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options o;
    // Its empty result has the return type of ParseOptions, so a branch can report and leave in
    // one statement.
    auto fail = [](const std::string& msg) -> std::optional<Options> {
        std::fprintf(stderr, "game: %s\n", msg.c_str());
        PrintUsage();
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on, so the loop does not read the value as an option. The next word is taken
        // whatever it looks like, which lets "--level -3" reach the range check and get its
        // message. Null means the command line ended.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) return nullptr;
            (void)name;
            return argv[++i];
        };
        double n = 0;
        if (a == "--help" || a == "-h") {
            PrintUsage();
            // Exits here because an empty result would make main return 2, the code for bad
            // options, and asking for help is no error.
            std::exit(0);
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--platform") {
            const char* v = value("--platform");
            if (!v || (std::string_view(v) != "default" && std::string_view(v) != "android"))
                return fail("--platform takes default or android");
            o.platform = v;
        } else if (a == "--level") {
            const char* v = value("--level");
            // The range is tested before the conversion, so 1e30 is refused without being cast to
            // int. The last test refuses fractions: 2.5 becomes 2, which differs. "3.0" passes as
            // level 3.
            if (!v || !ToNumber(v, n) || n < 0 || n > 6 || n != int(n)) return fail("--level takes a level number 0..6");
            o.level = int(n);
        } else if (a == "--scene") {
            const char* v = value("--scene");
            // A bare name: letters, digits, '_' and '-' only, so it cannot reach outside the scenes folder.
            const std::string_view name = v ? std::string_view(v) : std::string_view();
            // A missing value has become an empty name, which fails here, so v is not null when it
            // is stored. The cast to unsigned char is needed because std::isalnum is undefined for
            // negative values, which a plain char can hold for non-ASCII bytes.
            const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
            });
            if (!plain) return fail("--scene takes a scene name (letters, digits, '_' and '-')");
            o.scene = v;
        } else if (a == "--debug-overlay") {
            o.debugOverlay = true;
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v || !ToNumber(v, n) || n <= 0) return fail("--seconds takes a positive number");
            o.seconds = n;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            // Zero is refused, not read as "no limit": main applies the limit when frames is above
            // 0, and -1 stands for none.
            if (!v || !ToNumber(v, n) || n <= 0 || n != (long long)n) return fail("--frames takes a positive whole number");
            o.frames = (long long)n;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            // An empty path is refused because an empty string in Options means the option was not
            // given. The other path options follow the same rule.
            if (!v || !*v) return fail("--data-dir takes a directory");
            o.dataDir = v;
        } else if (a == "--assets") {
            const char* v = value("--assets");
            if (!v || !*v) return fail("--assets takes a directory");
            o.assetsDir = v;
        } else if (a == "--log-level") {
            const char* v = value("--log-level");
            // Checks just that a word is there; main parses it and refuses unknown levels.
            if (!v) return fail("--log-level takes info, warning, error or none");
            o.logLevel = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v || !*v) return fail("--screenshot takes a file path");
            o.screenshot = v;
        } else if (a == "--audio-capture") {
            const char* v = value("--audio-capture");
            if (!v || !*v) return fail("--audio-capture takes a file path");
            o.audioCapture = v;
        } else if (a == "--input-script") {
            const char* v = value("--input-script");
            if (!v || !*v) return fail("--input-script takes a file path");
            o.inputScript = v;
        } else if (a == "--screenshot-every") {
            const char* s = value("--screenshot-every");
            // Takes the second word only if there was a first. For "--screenshot-every 0.5 shots"
            // s is "0.5" and d is "shots", and the loop goes on after both.
            const char* d = s ? value("--screenshot-every") : nullptr;
            if (!s || !d || !ToNumber(s, n) || n <= 0) return fail("--screenshot-every takes SECONDS and a directory");
            o.screenshotEvery = n;
            o.screenshotDir = d;
        } else if (a == "--record") {
            const char* v = value("--record");
            if (!v || !*v) return fail("--record takes a file path");
            o.recordPath = v;
        } else if (a == "--replay") {
            const char* v = value("--replay");
            if (!v || !*v) return fail("--replay takes a file path");
            o.replayPath = v;
        } else if (a == "--seed") {
            const char* v = value("--seed");
            // 4294967295 is the largest value a uint32_t holds, and a double represents it
            // exactly, so each whole seed in the range arrives unchanged.
            if (!v || !ToNumber(v, n) || n < 0 || n > 4294967295.0 || n != (long long)n)
                return fail("--seed takes a whole number 0..4294967295");
            // Zero is a valid seed; the optional being set, not its value, tells main that one was
            // given.
            o.seed = uint32_t((long long)n);
        } else if (a == "--service-dir") {
            const char* v = value("--service-dir");
            if (!v || !*v) return fail("--service-dir takes a directory");
            o.services.directory = v;
        } else if (a == "--service-latency") {
            const char* v = value("--service-latency");
            // A missing value and one that ParseLatency rejects both end up as an empty optional,
            // so a single test covers them. The fault option below works the same way.
            auto latency = v ? engine::services::ParseLatency(v) : std::nullopt;
            if (!latency) return fail(std::string("--service-latency takes ") + engine::services::kLatencyUsage);
            o.services.latency = *latency;
        } else if (a == "--service-fault") {
            const char* v = value("--service-fault");
            auto fault = v ? engine::services::ParseFault(v) : std::nullopt;
            if (!fault) return fail(std::string("--service-fault takes ") + engine::services::kFaultUsage);
            // Keyed by operation: naming another operation adds a fault, naming the same one again
            // replaces its kind.
            o.services.faults[fault->first] = fault->second;
        } else {
            return fail("unknown option " + std::string(a));
        }
    }
    // Both would steer the game at the same time. --demo with --level is let through, and main
    // then prefers the tour.
    if (o.demo && o.autoplay) return fail("--demo and --autoplay cannot be used together");
    // A level of -1 means none was asked for, so 0 and up conflict with --scene: each names a
    // different place to start.
    if (!o.scene.empty() && (o.level >= 0 || o.demo || o.autoplay)) return fail("--scene cannot be used with --level, --demo or --autoplay");
    return o;
}

}  // namespace app
