// The stand-in's directory: JSON files and version data, read afresh by every operation.
//
// Design notes:
// - Every change is a read-modify-write of one file under an exclusive lock (flock on "lock"), then one
//   atomic replacement (WriteFileAtomically), so another process sharing the directory sees either the
//   state before or after, and a process killed mid-write leaves the old file.
// - A commit writes the version's bytes first and the saved game's index last: the index is the commit
//   point. A process killed between the two leaves a stray data file that the next commit replaces.
// - A damaged file is never written over: the operation reports Damaged and returns before any write.
#include "engine/services/service_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/storage/crypto.h"
#include "engine/storage/file_io.h"

namespace engine::services {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Stores an account, achievements and saved games as files below one directory. SignIn,
// ReportProgress and Commit make the directory, take the lock, read the current state under it and
// write the changed state back. A saved game is an index of versions plus a list of heads, the
// versions that no later commit has replaced. Commit can leave several heads, Open reduces them to
// one, and Read fetches the bytes of one version and checks them against the index.
constexpr const char* kAccountFile = "account.json";
constexpr const char* kAchievementsFile = "achievements.json";
constexpr const char* kSavedGamesDir = "savedgames";
constexpr const char* kIndexFile = "index.json";
constexpr const char* kLockFile = "lock";
constexpr size_t kMaxNameLength = 100;

// Wall-clock milliseconds since the Unix epoch, so times written by different processes can be
// compared.
int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

StoreOutcome Outcome(StoreStatus status, std::string problem) { return {status, std::move(problem)}; }

// Holds the directory's lock while it lives.
class DirectoryLock {
public:
    // Blocks until the lock is free. The directory must exist, because the lock file is created in
    // it. Each object opens the file anew, and flock treats two opens as rivals even in one
    // process, so a method holding the lock must not call another that takes it.
    explicit DirectoryLock(const std::string& dir) {
        std::string path = dir + "/" + kLockFile;
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // A failure is only recorded here; callers must check error() before they change anything.
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) error_ = "cannot lock " + path + ": " + std::strerror(errno);
    }
    ~DirectoryLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

// Reads and parses a JSON file: NotFound, Failed (unreadable), Damaged (not JSON) or Ok.
StoreOutcome ReadJson(const std::string& path, Json& out) {
    FileReadResult file = ReadWholeFile(path);
    if (file.status == ReadStatus::NotFound) return Outcome(StoreStatus::NotFound, path + " does not exist");
    if (file.status == ReadStatus::Failed) return Outcome(StoreStatus::Failed, file.error);
    // The last argument turns exceptions off, so a syntax error yields a discarded value instead
    // of a throw.
    out = Json::parse(file.contents, nullptr, false);
    if (out.is_discarded()) return Outcome(StoreStatus::Damaged, path + " is not valid JSON (truncated or damaged)");
    return {};
}

StoreOutcome WriteJson(const std::string& path, const Json& doc) {
    std::string error;
    if (!WriteFileAtomically(path, doc.dump(2) + "\n", &error)) return Outcome(StoreStatus::Failed, error);
    return {};
}

StoreOutcome Damaged(const std::string& path, const std::string& what) {
    return Outcome(StoreStatus::Damaged, path + ": " + what);
}

// contains() comes first because operator[] on a const Json needs the key to exist. The same holds
// for the two checks below.
bool IsText(const Json& j, const char* key) { return j.contains(key) && j[key].is_string(); }
bool IsInteger(const Json& j, const char* key) { return j.contains(key) && j[key].is_number_integer(); }
// The parser stores a whole number without a minus sign as unsigned, so -1 and 1.5 both fail this
// check.
bool IsCount(const Json& j, const char* key) { return j.contains(key) && j[key].is_number_unsigned(); }

// Writes two lowercase digits per byte, high half first: 0x3c becomes "3c". Commit stores this
// text and Read compares it, so its form must stay the same for existing files.
std::string HexSha1(std::span<const uint8_t> bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (uint8_t b : crypto::Sha1(bytes)) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool ValidName(const std::string& name) { return !name.empty() && name.size() <= kMaxNameLength; }

// Checks the type of each field before reading it, since get<>() throws on a mismatch. On failure
// out may be partly filled, so callers must go by the status.
StoreOutcome ParseSavedGame(const std::string& path, const Json& doc, StoredSavedGame& out) {
    if (!doc.is_object() || !IsText(doc, "name") || !IsCount(doc, "nextVersion") || !doc.contains("heads") ||
        !doc["heads"].is_array() || !doc.contains("versions") || !doc["versions"].is_array())
        return Damaged(path, "not a saved-game index");
    out = {};
    out.name = doc["name"].get<std::string>();
    out.nextVersion = doc["nextVersion"].get<uint64_t>();
    for (auto& v : doc["versions"]) {
        if (!v.is_object() || !IsCount(v, "version") || !IsCount(v, "base") || !IsInteger(v, "playedTimeMs") ||
            !IsText(v, "description") || !IsInteger(v, "modified") || !IsCount(v, "size") || !IsText(v, "sha1"))
            return Damaged(path, "a version entry is incomplete");
        StoredVersion s;
        s.version = v["version"].get<uint64_t>();
        s.base = v["base"].get<uint64_t>();
        s.playedTimeMs = v["playedTimeMs"].get<int64_t>();
        s.description = v["description"].get<std::string>();
        s.modifiedMs = v["modified"].get<int64_t>();
        s.size = v["size"].get<uint64_t>();
        s.sha1 = v["sha1"].get<std::string>();
        // Version 0 is reserved for "nothing saved yet", as in Read. Numbers must also lie below
        // nextVersion, or a later commit could reuse one and overwrite its data file: with
        // nextVersion 4, only 1 to 3 pass.
        if (s.version == 0 || s.version >= out.nextVersion) return Damaged(path, "a version number is out of range");
        out.versions.push_back(std::move(s));
    }
    // Runs after the versions are loaded, because Find searches them to prove that each head
    // exists.
    for (auto& h : doc["heads"]) {
        if (!h.is_number_unsigned() || !out.Find(h.get<uint64_t>())) return Damaged(path, "a head names no version");
        out.heads.push_back(h.get<uint64_t>());
    }
    return {};
}

// The keys and number types must match what ParseSavedGame demands, or the next read reports the
// index as damaged.
Json SavedGameJson(const StoredSavedGame& game) {
    Json versions = Json::array();
    for (auto& v : game.versions)
        versions.push_back({{"version", v.version}, {"base", v.base}, {"playedTimeMs", v.playedTimeMs},
                            {"description", v.description}, {"modified", v.modifiedMs}, {"size", v.size},
                            {"sha1", v.sha1}});
    return {{"name", game.name}, {"nextVersion", game.nextVersion}, {"heads", game.heads}, {"versions", versions}};
}

}  // namespace

// The pointer refers into versions and is invalid once that vector changes. The result is null if
// the number is not listed.
const StoredVersion* StoredSavedGame::Find(uint64_t version) const {
    for (auto& v : versions)
        if (v.version == version) return &v;
    return nullptr;
}

// Drops trailing slashes so that joined paths have single separators, but keeps a lone "/".
ServiceStore::ServiceStore(std::string directory) : dir_(std::move(directory)) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

std::string ServiceStore::AccountPath() const { return dir_ + "/" + kAccountFile; }
std::string ServiceStore::AchievementsPath() const { return dir_ + "/" + kAchievementsFile; }
std::string ServiceStore::SavedGameDirectory(const std::string& name) const {
    return dir_ + "/" + kSavedGamesDir + "/" + EncodeName(name);
}
// Version 3 of a game lies in "v3.bin" next to its index.
std::string ServiceStore::VersionDataPath(const std::string& name, uint64_t version) const {
    return SavedGameDirectory(name) + "/v" + std::to_string(version) + ".bin";
}

// Makes one path component out of any name: "a/b" becomes "a%2Fb", so a name cannot lead into
// another directory. '%' itself is encoded too, which keeps the result reversible by DecodeName.
std::string ServiceStore::EncodeName(const std::string& name) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        // A leading dot is encoded, so "." and ".." become "%2E" and "%2E." and cannot mean the
        // current or parent directory.
        bool plain = std::isalnum(c) || c == '-' || c == '_' || (c == '.' && i > 0);
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string ServiceStore::DecodeName(const std::string& encoded) {
    std::string out;
    for (size_t i = 0; i < encoded.size(); ++i) {
        // Needs two more characters after the '%'. A sequence that does not parse as hex, such as
        // "%zz", is copied unchanged.
        if (encoded[i] == '%' && i + 2 < encoded.size()) {
            int value = 0;
            auto [end, ec] = std::from_chars(encoded.data() + i + 1, encoded.data() + i + 3, value, 16);
            if (ec == std::errc() && end == encoded.data() + i + 3) {
                out += char(value);
                // Skips the two digits; the loop's own ++i passes the '%'.
                i += 2;
                continue;
            }
        }
        out += encoded[i];
    }
    return out;
}

// Creates missing parents as well, and an existing directory is no error.
StoreOutcome ServiceStore::EnsureDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return Outcome(StoreStatus::Failed, "cannot create " + path + ": " + ec.message());
    return {};
}

// ---- Account

StoreOutcome ServiceStore::ReadAccount(StoredAccount& out) const {
    Json doc;
    const std::string path = AccountPath();
    if (auto r = ReadJson(path, doc); !r.ok()) return r;
    // An empty name or identifier counts as damage, so a successful read gives both.
    if (!doc.is_object() || !IsText(doc, "playerName") || !IsText(doc, "playerId") ||
        doc["playerName"].get<std::string>().empty() || doc["playerId"].get<std::string>().empty())
        return Damaged(path, "not an account");
    out = {doc["playerName"].get<std::string>(), doc["playerId"].get<std::string>()};
    return {};
}

// Creates an account only if none exists and create is set; otherwise the result of the first read
// stands, NotFound included. A damaged account is therefore reported and not replaced by a new
// one.
StoreOutcome ServiceStore::SignIn(bool create, StoredAccount& out) {
    // This first read takes no lock, so signing in to an existing account neither waits nor
    // creates anything.
    StoreOutcome r = ReadAccount(out);
    if (r.status != StoreStatus::NotFound || !create) return r;
    if (auto d = EnsureDirectory(dir_); !d.ok()) return d;
    DirectoryLock lock(dir_);
    if (!lock.error().empty()) return Outcome(StoreStatus::Failed, lock.error());
    r = ReadAccount(out);  // another process may have made it meanwhile
    if (r.status != StoreStatus::NotFound) return r;
    std::random_device random;
    // The text needs 18 bytes: "g", two groups of eight hex digits and the final zero.
    char id[24];
    std::snprintf(id, sizeof id, "g%08x%08x", random(), random());
    out = {kDefaultPlayerName, id};
    return WriteJson(AccountPath(), {{"playerName", out.playerName}, {"playerId", out.playerId}});
}

// ---- Achievements

StoreOutcome ServiceStore::ReadAchievements(std::vector<StoredAchievement>& out) const {
    out.clear();
    Json doc;
    const std::string path = AchievementsPath();
    StoreOutcome r = ReadJson(path, doc);
    // No file means that nothing has been reported yet, which is an empty list and not an error.
    if (r.status == StoreStatus::NotFound) return {};
    if (!r.ok()) return r;
    if (!doc.is_object() || !doc.contains("achievements") || !doc["achievements"].is_object())
        return Damaged(path, "not an achievement list");
    for (auto& [id, entry] : doc["achievements"].items()) {
        // percent may be written as 50 or 50.5, but the time must be a whole number.
        if (!entry.is_object() || !entry.contains("percent") || !entry["percent"].is_number() || !IsInteger(entry, "modified"))
            return Damaged(path, "the entry of \"" + id + "\" is incomplete");
        out.push_back({id, entry["percent"].get<double>(), entry["modified"].get<int64_t>()});
    }
    return {};
}

// Adds or raises one entry and rewrites the whole list. Input is checked before the directory is
// made, so a refused call leaves no trace on disk.
StoreOutcome ServiceStore::ReportProgress(const std::string& id, double percent) {
    if (!ValidName(id)) return Outcome(StoreStatus::BadInput, "an achievement identifier must be 1 to 100 characters");
    // Must come before the clamp, which lets NaN through. The JSON library writes NaN as null, and
    // ReadAchievements would then call the file damaged.
    if (!std::isfinite(percent)) return Outcome(StoreStatus::BadInput, "the progress is not a number");
    // 140 is stored as 100 and -5 as 0.
    percent = std::clamp(percent, 0.0, 100.0);
    if (auto d = EnsureDirectory(dir_); !d.ok()) return d;
    DirectoryLock lock(dir_);
    if (!lock.error().empty()) return Outcome(StoreStatus::Failed, lock.error());
    std::vector<StoredAchievement> list;
    // Read under the lock, so that progress another process has just written is carried over and
    // not lost.
    if (auto r = ReadAchievements(list); !r.ok()) return r;
    Json entries = Json::object();
    bool found = false;
    for (auto& a : list) {
        if (a.id == id) {
            found = true;
            // Progress only rises. With 40 stored, a report of 30 keeps 40 and its old time, while
            // 60 replaces both.
            if (percent > a.percent) a = {id, percent, NowMs()};
        }
        entries[a.id] = {{"percent", a.percent}, {"modified", a.modifiedMs}};
    }
    // A first report is stored even at 0 percent.
    if (!found) entries[id] = {{"percent", percent}, {"modified", NowMs()}};
    return WriteJson(AchievementsPath(), {{"achievements", entries}});
}

// ---- Saved games

StoreOutcome ServiceStore::ReadSavedGame(const std::string& name, StoredSavedGame& out) const {
    if (!ValidName(name)) return Outcome(StoreStatus::BadInput, "a saved game's name must be 1 to 100 characters");
    Json doc;
    const std::string path = SavedGameDirectory(name) + "/" + kIndexFile;
    if (auto r = ReadJson(path, doc); !r.ok()) return r;
    return ParseSavedGame(path, doc, out);
}

// Call it with the directory lock held and the game's directory in place; it does neither itself.
StoreOutcome ServiceStore::WriteSavedGame(const StoredSavedGame& game) const {
    return WriteJson(SavedGameDirectory(game.name) + "/" + kIndexFile, SavedGameJson(game));
}

// Picks the head with the longest played time or, for any other strategy, the latest modification.
// The result points into game.versions and is null if there are no heads.
const StoredVersion* ServiceStore::Winner(const StoredSavedGame& game, ConflictStrategy strategy) {
    const StoredVersion* best = nullptr;
    for (uint64_t h : game.heads) {
        const StoredVersion* v = game.Find(h);
        if (!v) continue;
        auto key = [strategy](const StoredVersion& s) {
            // The version number breaks ties: if heads 4 and 5 were both played for 9000 ms, 5
            // wins, whatever their order in the list.
            return std::pair{strategy == ConflictStrategy::LongestPlaytime ? s.playedTimeMs : s.modifiedMs, s.version};
        };
        if (!best || key(*v) > key(*best)) best = v;
    }
    return best;
}

// Gives the version to continue from. Only a game with several heads is changed on disk; the usual
// case is a plain read without the lock.
StoreOutcome ServiceStore::Open(const std::string& name, ConflictStrategy strategy, StoredVersion& out) {
    StoredSavedGame game;
    StoreOutcome r = ReadSavedGame(name, game);
    out = {};
    // A game never saved opens successfully with a default StoredVersion, so that a first commit
    // can follow.
    if (r.status == StoreStatus::NotFound) return {};
    if (!r.ok()) return r;
    if (game.heads.size() > 1) {
        DirectoryLock lock(dir_);
        if (!lock.error().empty()) return Outcome(StoreStatus::Failed, lock.error());
        // The first read was made without the lock, and another process may have resolved the
        // conflict or committed since, so the choice must rest on fresh data.
        if (r = ReadSavedGame(name, game); !r.ok()) return r;
        if (const StoredVersion* w = Winner(game, strategy); w && game.heads.size() > 1) {
            // The losing versions stay in the index but are no longer heads, so later commits
            // count them among the older ones and eventually drop them.
            game.heads = {w->version};
            if (r = WriteSavedGame(game); !r.ok()) return r;
        }
    }
    if (const StoredVersion* w = Winner(game, strategy)) out = *w;
    return {};
}

StoreOutcome ServiceStore::Read(const std::string& name, uint64_t version, std::vector<uint8_t>& out) const {
    out.clear();
    // Version 0 stands for a game without saved data, so it reads as empty without touching the
    // disk.
    if (version == 0) return {};
    StoredSavedGame game;
    if (auto r = ReadSavedGame(name, game); !r.ok()) return r;
    const StoredVersion* v = game.Find(version);
    // Happens when a version was opened and later commits have since pushed it out of the index.
    if (!v) return Outcome(StoreStatus::BadInput, "version " + std::to_string(version) + " of \"" + name + "\" is no longer kept");
    const std::string path = VersionDataPath(name, version);
    FileReadResult file = ReadWholeFile(path);
    if (file.status == ReadStatus::NotFound) return Damaged(path, "missing");
    if (file.status == ReadStatus::Failed) return Outcome(StoreStatus::Failed, file.error);
    // The cheap size check comes first, so a truncated file is refused without being hashed.
    if (file.contents.size() != v->size || HexSha1(crypto::AsBytes(file.contents)) != v->sha1)
        return Damaged(path, "its bytes do not match the index (truncated or damaged)");
    out.assign(file.contents.begin(), file.contents.end());
    return {};
}

// Adds a version made from base. The base is not required to be a current head or even to be
// listed: a stale one creates a conflict for Open to settle, so neither side's save is lost.
StoreOutcome ServiceStore::Commit(const std::string& name, uint64_t base, int64_t playedTimeMs,
                                  const std::string& description, std::span<const uint8_t> bytes, StoredVersion& out) {
    if (!ValidName(name)) return Outcome(StoreStatus::BadInput, "a saved game's name must be 1 to 100 characters");
    if (playedTimeMs < 0) return Outcome(StoreStatus::BadInput, "the played time is negative");
    const std::string gameDir = SavedGameDirectory(name);
    // Must precede the lock: it also creates dir_, where the lock file goes.
    if (auto d = EnsureDirectory(gameDir); !d.ok()) return d;
    DirectoryLock lock(dir_);
    if (!lock.error().empty()) return Outcome(StoreStatus::Failed, lock.error());
    StoredSavedGame game;
    StoreOutcome r = ReadSavedGame(name, game);
    // The first commit of a name starts a new index. Other read errors return before anything is
    // written.
    if (r.status == StoreStatus::NotFound) {
        game = {};
        game.name = name;
    } else if (!r.ok()) {
        return r;
    }

    StoredVersion v;
    // The number is taken under the lock, so two processes cannot pick the same one.
    v.version = game.nextVersion;
    v.base = base;
    v.playedTimeMs = playedTimeMs;
    v.description = description;
    v.modifiedMs = NowMs();
    v.size = bytes.size();
    v.sha1 = HexSha1(bytes);
    std::string error;
    std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!WriteFileAtomically(VersionDataPath(name, v.version), data, &error)) return Outcome(StoreStatus::Failed, error);

    game.nextVersion = v.version + 1;
    // Replaces the base if it is still a head. With heads {3}, a commit on 3 gives {4}; a second
    // commit also based on 3 finds nothing to erase and gives {4, 5}, which is a conflict.
    std::erase(game.heads, base);
    game.heads.push_back(v.version);
    game.versions.push_back(v);
    // Keep the heads and the newest versions; the rest go once the index no longer names them.
    std::vector<uint64_t> dropped;
    size_t older = 0;
    // New versions are appended, so walking backwards meets the newest first. Testing i before the
    // decrement ends the loop at 0 without wrapping the unsigned index.
    for (size_t i = game.versions.size(); i-- > 0;) {
        const uint64_t n = game.versions[i].version;
        bool head = std::find(game.heads.begin(), game.heads.end(), n) != game.heads.end();
        // Heads are kept without using up the allowance, since older is counted only for the
        // others. With a limit of 2, versions 1 to 5 and head 5, versions 4 and 3 stay and 2 and 1
        // are dropped.
        if (!head && ++older > kKeptVersions) dropped.push_back(n);
    }
    std::erase_if(game.versions, [&](const StoredVersion& s) {
        return std::find(dropped.begin(), dropped.end(), s.version) != dropped.end();
    });
    // Must succeed before any data is removed; otherwise the old index would still name files that
    // are gone.
    if (r = WriteSavedGame(game); !r.ok()) return r;
    for (uint64_t n : dropped) {
        std::error_code ec;
        // An error is ignored: a leftover file is named by no index, and its number is not given
        // out again.
        fs::remove(VersionDataPath(name, n), ec);
    }
    out = v;
    return {};
}

// Lists the directories, not the indexes, so a name can appear although its first commit never
// finished. A missing directory gives an empty list, and an error midway ends the scan with the
// names found so far.
std::vector<std::string> ServiceStore::SavedGameNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir_ + "/" + kSavedGamesDir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->is_directory()) names.push_back(DecodeName(it->path().filename().string()));
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

StoreOutcome ServiceStore::Reset() {
    std::error_code ec;
    for (const char* file : {kAccountFile, kAchievementsFile, kLockFile}) {
        std::string path = dir_ + "/" + file;
        // Removing a file that does not exist sets no error, so a reset of an empty or half-filled
        // store succeeds.
        fs::remove(path, ec);
        if (ec) return Outcome(StoreStatus::Failed, "cannot remove " + path + ": " + ec.message());
        // Clears the temporary file an interrupted atomic write may have left; a failure here is
        // not reported.
        fs::remove(AtomicTempPath(path), ec);
    }
    fs::remove_all(dir_ + "/" + kSavedGamesDir, ec);
    if (ec) return Outcome(StoreStatus::Failed, "cannot remove " + dir_ + "/" + kSavedGamesDir + ": " + ec.message());
    // The directory itself goes only if it is empty, so files that do not belong to the store
    // survive.
    if (fs::is_directory(dir_, ec) && fs::is_empty(dir_, ec)) fs::remove(dir_, ec);
    return {};
}

}  // namespace engine::services
