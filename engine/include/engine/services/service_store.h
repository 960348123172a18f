// The stand-in service's storage: one directory holding the account, the achievements and the saved
// games with their versions. Several processes may share a directory; every operation reads the files
// afresh and every change is one atomic file replacement made under a lock on the directory.
//
// Layout:
//   account.json                    {"playerName": ..., "playerId": ...}
//   achievements.json               {"achievements": {"<id>": {"percent": 100, "modified": <ms>}}}
//   savedgames/<name>/index.json    {"name", "nextVersion", "heads": [...], "versions": [{"version", "base",
//                                     "playedTimeMs", "description", "modified", "size", "sha1"}]}
//   savedgames/<name>/v<N>.bin      the bytes of version N, exactly as committed
//   lock                            taken while a change is made
// A saved game's name is kept as its directory name, with characters other than letters, digits, '.',
// '-' and '_' (and a leading '.') written as %XX.
//
// A file that does not read as its shape is "damaged": the operation that needed it fails, the file is
// left exactly as it is, and nothing is written over it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/services/game_service.h"

namespace engine::services {

enum class StoreStatus {
    Ok,
    NotFound,  // the file (or the account) does not exist
    Damaged,   // a file is truncated or does not parse; see problem
    Failed,    // the directory could not be written; see problem
    BadInput,  // the request itself is wrong (an empty name or identifier, a version that does not exist)
};

struct StoreOutcome {
    StoreStatus status = StoreStatus::Ok;
    std::string problem;  // names the file and the reason when not Ok
    bool ok() const { return status == StoreStatus::Ok; }
};

struct StoredAccount {
    std::string playerName;
    std::string playerId;
};

struct StoredAchievement {
    std::string id;
    double percent = 0;
    int64_t modifiedMs = 0;
};

struct StoredVersion {
    uint64_t version = 0;
    uint64_t base = 0;  // the version the committer had opened (0: none)
    int64_t playedTimeMs = 0;
    std::string description;
    int64_t modifiedMs = 0;
    uint64_t size = 0;
    std::string sha1;  // of the bytes, lower-case hex
};

struct StoredSavedGame {
    std::string name;
    uint64_t nextVersion = 1;
    std::vector<uint64_t> heads;           // versions no later commit was based on; more than one is a conflict
    std::vector<StoredVersion> versions;   // oldest first

    const StoredVersion* Find(uint64_t version) const;
};

class ServiceStore {
public:
    static constexpr const char* kDefaultPlayerName = "Local Player";
    // Versions kept besides the heads; older ones are removed by the next commit.
    static constexpr size_t kKeptVersions = 8;

    explicit ServiceStore(std::string directory);
    const std::string& directory() const { return dir_; }

    StoreOutcome ReadAccount(StoredAccount& out) const;
    // The account, created with the default player when there is none and create is set.
    StoreOutcome SignIn(bool create, StoredAccount& out);

    StoreOutcome ReadAchievements(std::vector<StoredAchievement>& out) const;
    // Raises an achievement's completion to percent (never lowers it).
    StoreOutcome ReportProgress(const std::string& id, double percent);

    // Settles conflicting heads by the strategy (the settlement is written) and gives the winning version;
    // a saved game never committed gives an empty version 0 (nothing is written for it).
    StoreOutcome Open(const std::string& name, ConflictStrategy strategy, StoredVersion& out);
    StoreOutcome Read(const std::string& name, uint64_t version, std::vector<uint8_t>& out) const;
    // Adds a version based on the one opened; it replaces that one among the heads.
    StoreOutcome Commit(const std::string& name, uint64_t base, int64_t playedTimeMs, const std::string& description,
                        std::span<const uint8_t> bytes, StoredVersion& out);
    StoreOutcome ReadSavedGame(const std::string& name, StoredSavedGame& out) const;
    // The names of the saved games held (a directory whose index is damaged is listed too).
    std::vector<std::string> SavedGameNames() const;
    // The version an open would choose now, without writing anything.
    static const StoredVersion* Winner(const StoredSavedGame& game, ConflictStrategy strategy);

    // Removes everything the stand-in keeps in the directory (and the directory when it is left empty).
    StoreOutcome Reset();

    std::string AccountPath() const;
    std::string AchievementsPath() const;
    std::string SavedGameDirectory(const std::string& name) const;
    std::string VersionDataPath(const std::string& name, uint64_t version) const;

    static std::string EncodeName(const std::string& name);
    static std::string DecodeName(const std::string& encoded);

private:
    StoreOutcome WriteSavedGame(const StoredSavedGame& game) const;
    StoreOutcome EnsureDirectory(const std::string& path) const;

    std::string dir_;
};

}  // namespace engine::services
