// servicetool: shows and clears what the game-service stand-in keeps in its directory.
//   servicetool list DIR          the account, the achievements with their states, the saved games with
//                                 their versions and metadata (exit code 1 when a file is damaged)
//   servicetool export DIR NAME   the bytes of the saved game's current version, to standard output
//   servicetool reset DIR         removes everything the stand-in keeps there
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/services/service_store.h"
#include "engine/storage/file_io.h"
#include "game/build_config.h"

using namespace engine::services;

namespace {

// Inspects and clears a service directory from the command line. main picks a command by its name
// and argument count, and each command opens its own ServiceStore on the directory and returns the
// exit code. List reports what it can't read and goes on to the rest, while Export and Reset stop
// at the first failure and explain it on standard error. List and Export choose the current
// version by the same rule, so the version marked in the listing is the one exported.
constexpr int kOk = 0, kFailed = 1, kUsage = 2;

int Usage() {
    std::cerr << "usage: servicetool list DIR          show the account, achievements and saved games\n"
                 "       servicetool export DIR NAME   write the current bytes of a saved game to standard output\n"
                 "       servicetool reset DIR         remove everything the stand-in keeps in DIR\n";
    return kUsage;
}

std::string Date(int64_t ms) {
    // Zero or less counts as no time recorded. Other values are cut to whole seconds and shown in
    // the machine's local time zone.
    if (ms <= 0) return "-";
    std::time_t t = std::time_t(ms / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Hours aren't wrapped into days and may grow past two digits: 3723456 ms gives 1:02:03.456.
std::string Duration(int64_t ms) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld:%02lld:%06.3f", (long long)(ms / 3600000), (long long)(ms / 60000 % 60),
                  double(ms % 60000) / 1000.0);
    return text;
}

// The achievements' names by identifier, from the game's configuration when it can be read.
std::map<std::string, std::string> AchievementNames() {
    std::map<std::string, std::string> names;
    engine::FileReadResult file =
        engine::ReadWholeFile(std::string(game::build::kAssetsDir) + "/platform/android/achievements.json");
    // With exceptions off, text that isn't JSON becomes a discarded value, which is_object() turns
    // down. The map then stays empty and List shows blank names instead of failing.
    auto doc = nlohmann::json::parse(file.contents, nullptr, false);
    if (doc.is_object())
        for (auto& [name, id] : doc.items())
            if (id.is_string()) names[id.get<std::string>()] = name;
    return names;
}

int List(const std::string& dir) {
    ServiceStore store(dir);
    int result = kOk;
    // Does two things: it words the problem and sets the exit code to failed. Calling it is what
    // makes List return 1, so use it only for real failures.
    auto damaged = [&](const StoreOutcome& r) {
        result = kFailed;
        return (r.status == StoreStatus::Damaged ? "damaged: " : "unreadable: ") + r.problem;
    };
    std::cout << "service directory: " << store.directory() << "\n";

    StoredAccount account;
    StoreOutcome r = store.ReadAccount(account);
    // A missing account is an ordinary state and leaves the exit code alone.
    if (r.ok()) std::cout << "account: " << account.playerName << " (" << account.playerId << ")\n";
    else if (r.status == StoreStatus::NotFound) std::cout << "account: none (nobody has signed in)\n";
    else std::cout << "account: " << damaged(r) << "\n";

    std::vector<StoredAchievement> achievements;
    r = store.ReadAchievements(achievements);
    if (!r.ok()) {
        std::cout << "achievements: " << damaged(r) << "\n";
    } else {
        auto names = AchievementNames();
        std::cout << "achievements: " << achievements.size() << "\n";
        for (auto& a : achievements) {
            // An achievement missing from the configuration is still listed, with an empty name.
            auto name = names.find(a.id);
            std::printf("  %s  %-10s  %5.1f%%  %-8s  %s\n", a.id.c_str(), name == names.end() ? "" : name->second.c_str(),
                        a.percent, a.percent >= 100 ? "unlocked" : "locked", Date(a.modifiedMs).c_str());
        }
        // The table goes through printf and the rest through cout; flushing here sends the table
        // out before the saved games.
        std::fflush(stdout);
    }

    std::vector<std::string> games = store.SavedGameNames();
    std::cout << "saved games: " << games.size() << "\n";
    for (auto& name : games) {
        StoredSavedGame game;
        // A game that can't be read is reported and skipped, and the others are still listed.
        if (r = store.ReadSavedGame(name, game); !r.ok()) {
            std::cout << "  " << name << ": " << damaged(r) << "\n";
            continue;
        }
        // May be null, which is printed as "none" and leaves no version marked as current.
        const StoredVersion* current = ServiceStore::Winner(game, ConflictStrategy::LongestPlaytime);
        std::cout << "  " << name << ": " << game.versions.size() << " versions kept, current "
                  << (current ? std::to_string(current->version) : std::string("none"))
                  << (game.heads.size() > 1 ? " (conflict: the next open keeps the longest played)" : "") << "\n";
        // Runs through the stored versions from last to first.
        for (auto it = game.versions.rbegin(); it != game.versions.rend(); ++it) {
            const StoredVersion& v = *it;
            bool head = std::find(game.heads.begin(), game.heads.end(), v.version) != game.heads.end();
            // The current mark takes precedence, so [head] appears just on the heads that lose to
            // it.
            std::cout << "    version " << v.version << (current && current->version == v.version ? " [current]" : head ? " [head]" : "")
                      << "  played " << Duration(v.playedTimeMs) << "  \"" << v.description << "\"  " << v.size
                      << " bytes  modified " << Date(v.modifiedMs) << "  based on " << v.base << "\n";
            std::cout << "      data: " << store.VersionDataPath(name, v.version) << "\n";
        }
    }
    return result;
}

int Export(const std::string& dir, const std::string& name) {
    ServiceStore store(dir);
    StoredSavedGame game;
    StoreOutcome r = store.ReadSavedGame(name, game);
    // A failed read and a game without versions both end as null, so one test covers them; r.ok()
    // then tells which message fits.
    const StoredVersion* current = r.ok() ? ServiceStore::Winner(game, ConflictStrategy::LongestPlaytime) : nullptr;
    if (!current) {
        std::cerr << "servicetool: " << (r.ok() ? "\"" + name + "\" has no version" : r.problem) << "\n";
        return kFailed;
    }
    std::vector<uint8_t> bytes;
    // The description of the game and the bytes of a version are read separately, so this can fail
    // after the first read went well.
    if (r = store.Read(name, current->version, bytes); !r.ok()) {
        std::cerr << "servicetool: " << r.problem << "\n";
        return kFailed;
    }
    // Writes the bytes by count, zero bytes included, with no line break added, so that redirected
    // output equals the stored data. Messages go to standard error for the same reason.
    std::cout.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    std::cout.flush();
    return kOk;
}

// Acts at once, without asking for confirmation.
int Reset(const std::string& dir) {
    StoreOutcome r = ServiceStore(dir).Reset();
    if (!r.ok()) {
        std::cerr << "servicetool: " << r.problem << "\n";
        return kFailed;
    }
    std::cout << "the stand-in's storage in " << dir << " is cleared\n";
    return kOk;
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program's name too, so a command with DIR makes 3. This test must come
    // before argv[1] is read.
    if (argc < 3) return Usage();
    std::string command = argv[1];
    if (command == "list" && argc == 3) return List(argv[2]);
    if (command == "export" && argc == 4) return Export(argv[2], argv[3]);
    // The counts are matched exactly: a surplus argument shows the usage text, and nothing is
    // removed.
    if (command == "reset" && argc == 3) return Reset(argv[2]);
    return Usage();
}
