// The game-service client: sign-in, the local user, achievements and saved games.
//
// The game configures, initialises and activates the client once, then sends requests through
// GameServices::Instance():
//   GameServices::InitializeInstance(ClientConfiguration::Builder().EnableSavedGames().Build());
//   GameServices::SetDebugLog(true);
//   GameServices::Activate();
//   GameServices::Instance()->Authenticate(SignInPrompt::Once, [](SignInStatus s) { ... });
// Every answer arrives later, on the main thread, in the input step at the start of a frame (see
// docs/architecture.md), never inside the call that asked. An answer may never come: callers wait for it
// without a time-out. Callbacks must not assume that what they captured still lives: capture handles.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::services {

enum class SignInStatus { Success, Canceled, SignInRequired, NetworkError, DeveloperError, InternalError };

// Whether sign-in may show the service's prompt: never, once for the whole installation, or every time.
enum class SignInPrompt { Never, Once, Always };

// The answer of an achievement or saved-game request.
enum class RequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// How an open settles versions committed from places that did not see each other's commits.
enum class ConflictStrategy { LongestPlaytime, MostRecentlySaved };

const char* ToString(SignInStatus status);
const char* ToString(RequestStatus status);

struct ClientConfiguration {
    bool savedGames = false;  // saved-game requests fail unless enabled

    class Builder;
};

class ClientConfiguration::Builder {
public:
    Builder& EnableSavedGames() {
        config_.savedGames = true;
        return *this;
    }
    ClientConfiguration Build() const { return config_; }

private:
    ClientConfiguration config_;
};

// The player on this device as the service knows them; present once the client is activated.
struct LocalUser {
    std::string id;
    std::string userName;  // empty until a sign-in succeeds
    bool authenticated = false;
};

struct AchievementState {
    std::string id;
    double percentCompleted = 0;  // 0..100
    bool completed = false;
};

// A saved game as an open or a commit answers it. Pass it back unchanged to read or commit.
struct SavedGameMetadata {
    std::string name;
    std::string description;
    std::chrono::milliseconds totalTimePlayed{0};
    int64_t lastModifiedMs = 0;  // milliseconds since 1970, 0 for a saved game never committed
    bool isOpen = false;         // set by an open; a commit closes it
    uint64_t version = 0;        // the version that was opened or committed; 0 for none yet
};

// What a commit changes besides the bytes.
struct SavedGameMetadataUpdate {
    std::chrono::milliseconds totalTimePlayed{0};
    std::string description;
};

class GameServiceClient {
public:
    virtual ~GameServiceClient() = default;

    // The local user object, present once the client is activated (whether or not sign-in succeeded).
    virtual const LocalUser* localUser() const = 0;
    virtual bool debugLog() const = 0;
    virtual void SetDebugLog(bool enabled) = 0;

    virtual void Authenticate(SignInPrompt prompt, std::function<void(SignInStatus)> answer) = 0;

    // The player's achievements with their completion; on failure the list is empty.
    virtual void LoadAchievements(std::function<void(RequestStatus, std::vector<AchievementState>)> answer) = 0;
    // Reports progress (0..100) for one achievement; true when the service recorded it.
    virtual void ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) = 0;

    // Opens a saved game by name, creating it empty if it does not exist, and settles conflicting versions.
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictStrategy strategy,
                                                     std::function<void(RequestStatus, SavedGameMetadata)> answer) = 0;
    // The bytes of an opened saved game (none for one never committed).
    virtual void ReadBinaryData(const SavedGameMetadata& opened,
                                std::function<void(RequestStatus, std::vector<uint8_t>)> answer) = 0;
    // Writes new bytes and metadata to an opened saved game; the answer carries the committed metadata.
    virtual void CommitUpdate(const SavedGameMetadata& opened, const SavedGameMetadataUpdate& update, std::vector<uint8_t> bytes,
                              std::function<void(RequestStatus, SavedGameMetadata)> answer) = 0;

    // Makes the client the game's social platform: its local user object appears.
    virtual void Activate() = 0;
    virtual bool activated() const = 0;
};

// The client of the current engine. The engine decides which service stands behind it.
class GameServices {
public:
    // Creates the client with its configuration; later calls keep the first client.
    static void InitializeInstance(const ClientConfiguration& config);
    static void SetDebugLog(bool enabled);
    // Activates the client (see GameServiceClient::Activate).
    static void Activate();
    // The client, null until initialised.
    static GameServiceClient* Instance();
};

}  // namespace engine::services
