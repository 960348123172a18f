// The stand-in client: each request becomes an answer queued in the services module; the service's work
// (reading and changing its directory) is done when the answer is delivered, as a remote service would
// do it on receiving the request, so another process sharing the directory sees the same order.
//
// The debug log names requests, saved-game names, versions, sizes and statuses; it never shows the bytes.
#include "src/services/stand_in_client.h"

#include "engine/core/log.h"
#include "engine/services/services_module.h"

namespace engine::services {
namespace {

// Answers game requests from the local store. Each public request wraps its work in a closure and
// hands it to Send, which looks up the configured fault and queues the closure in the module. On
// delivery the closure checks the fault, the sign-in and, for saved games, the configuration, then
// calls the store and reports through the callback. Authenticate sets the user_ state that the
// other requests depend on.
RequestStatus FaultStatus(FaultKind kind) {
    switch (kind) {
        case FaultKind::Refuse: return RequestStatus::AuthenticationError;
        case FaultKind::Timeout: return RequestStatus::TimeoutError;
        default: return RequestStatus::InternalError;
    }
}

// Sign-in has its own statuses: a refusal appears as the player cancelling, a timeout as a network
// error.
SignInStatus SignInFaultStatus(FaultKind kind) {
    switch (kind) {
        case FaultKind::Refuse: return SignInStatus::Canceled;
        case FaultKind::Timeout: return SignInStatus::NetworkError;
        default: return SignInStatus::InternalError;
    }
}

// The name is passed separately because a StoredVersion does not carry it. The open flag decides
// whether ReadBinaryData and CommitUpdate will accept the result.
SavedGameMetadata MetadataOf(const std::string& name, const StoredVersion& v, bool open) {
    SavedGameMetadata m;
    m.name = name;
    m.description = v.description;
    m.totalTimePlayed = std::chrono::milliseconds(v.playedTimeMs);
    m.lastModifiedMs = v.modifiedMs;
    m.isOpen = open;
    m.version = v.version;
    return m;
}

const char* PromptName(SignInPrompt p) {
    switch (p) {
        case SignInPrompt::Never: return "no prompt";
        case SignInPrompt::Once: return "prompt once";
        case SignInPrompt::Always: return "prompt";
    }
    return "?";
}

}  // namespace

// The fault is looked up when the request is sent and travels with it. Deliver must be copyable,
// because Post takes a std::function.
template <class Deliver>
void StandInClient::Send(ServiceOperation op, Deliver deliver) {
    FaultKind fault = module_.FaultFor(op);
    // The request is still counted, but its closure is discarded, so the game's callback never
    // runs.
    if (fault == FaultKind::Never) {
        module_.Drop(op);
        Trace(Str(OperationName(op), ": no answer will come (fault \"never\")"));
        return;
    }
    module_.Post(op, [deliver = std::move(deliver), fault]() mutable { deliver(fault); });
}

void StandInClient::Trace(const std::string& line) const {
    if (debugLog_) Log("GameServices: " + line);
}

// Turns a store result into the status the game sees and logs the problem on the way. Damage and
// failures are logged even with the debug log off; bad input shows only in the debug log.
RequestStatus StandInClient::StatusOf(const StoreOutcome& outcome) const {
    switch (outcome.status) {
        case StoreStatus::Ok: return RequestStatus::Success;
        case StoreStatus::BadInput: Trace(outcome.problem); return RequestStatus::BadInputError;
        case StoreStatus::Damaged:
            LogWarning("Game service stand-in: " + outcome.problem + "; the file is kept as it is");
            return RequestStatus::InternalError;
        // A missing file is an error here because the expected cases are settled earlier:
        // Authenticate tests for NotFound itself, and the store's Open and ReadAchievements turn
        // it into success.
        case StoreStatus::NotFound:
        case StoreStatus::Failed: LogError("Game service stand-in: " + outcome.problem); return RequestStatus::InternalError;
    }
    return RequestStatus::InternalError;
}

void StandInClient::Activate() {
    if (activated_) return;
    activated_ = true;
    Trace("activated as the social platform");
}

// Signs in once; while user_ is authenticated, later calls succeed without reading the store. A
// configured fault is still reported then, but does not sign the user out.
void StandInClient::Authenticate(SignInPrompt prompt, std::function<void(SignInStatus)> answer) {
    Send(ServiceOperation::SignIn, [this, prompt, answer = std::move(answer)](FaultKind fault) {
        SignInStatus status = SignInStatus::Success;
        if (fault != FaultKind::None) {
            status = SignInFaultStatus(fault);
        } else if (!user_.authenticated) {
            StoredAccount account;
            // With the prompt Never no account is created, so a first sign-in ends as
            // SignInRequired. The other prompts create one.
            StoreOutcome r = module_.store().SignIn(prompt != SignInPrompt::Never, account);
            if (r.ok()) {
                user_.id = account.playerId;
                user_.userName = account.playerName;
                // Set before the callback runs, so the game already finds itself signed in there.
                user_.authenticated = true;
            } else if (r.status == StoreStatus::NotFound) {
                status = SignInStatus::SignInRequired;
            } else {
                StatusOf(r);  // logs the damage or the failure
                status = SignInStatus::InternalError;
            }
        }
        Trace(Str("sign-in (", PromptName(prompt), ") -> ", ToString(status)));
        if (answer) answer(status);
    });
}

void StandInClient::LoadAchievements(std::function<void(RequestStatus, std::vector<AchievementState>)> answer) {
    Send(ServiceOperation::LoadAchievements, [this, answer = std::move(answer)](FaultKind fault) {
        std::vector<AchievementState> list;
        // For no fault this yields InternalError, which only holds until the branch below sets the
        // real status. The other requests start the same way.
        RequestStatus status = FaultStatus(fault);
        if (fault == FaultKind::None) {
            std::vector<StoredAchievement> stored;
            // Sign-in is checked on delivery, not on sending. A request sent right after
            // Authenticate can therefore succeed, because answers due in the same frame run in
            // request order.
            status = user_.authenticated ? StatusOf(module_.store().ReadAchievements(stored)) : RequestStatus::AuthenticationError;
            // The last value is true from 100 percent on: 100 gives true, 99.5 gives false.
            if (status == RequestStatus::Success)
                for (auto& a : stored) list.push_back({a.id, a.percent, a.percent >= 100});
        }
        Trace(Str("load achievements -> ", ToString(status), " (", list.size(), ")"));
        if (answer) answer(status, std::move(list));
    });
}

void StandInClient::ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) {
    // id is captured by value, since the caller's string may be gone when the answer runs.
    Send(ServiceOperation::ReportProgress, [this, id, percent, answer = std::move(answer)](FaultKind fault) {
        RequestStatus status = FaultStatus(fault);
        if (fault == FaultKind::None)
            status = user_.authenticated ? StatusOf(module_.store().ReportProgress(id, percent)) : RequestStatus::AuthenticationError;
        Trace(Str("report ", id, " ", percent, "% -> ", ToString(status)));
        // The callback learns only whether it worked; the reason appears in the log.
        if (answer) answer(status == RequestStatus::Success);
    });
}

// The data source is ignored, as the store reads its directory afresh for each open. Conflicts are
// settled inside the store's Open, so the game receives one version.
void StandInClient::OpenWithAutomaticConflictResolution(const std::string& name, DataSource, ConflictStrategy strategy,
                                                        std::function<void(RequestStatus, SavedGameMetadata)> answer) {
    Send(ServiceOperation::Open, [this, name, strategy, answer = std::move(answer)](FaultKind fault) {
        RequestStatus status = FaultStatus(fault);
        SavedGameMetadata metadata;
        // Set first, so a failed open still tells the callback which game it was about.
        metadata.name = name;
        if (fault == FaultKind::None) {
            if (!config_.savedGames) {
                Trace("saved games are not enabled in the client's configuration");
                status = RequestStatus::InternalError;
            } else if (!user_.authenticated) {
                status = RequestStatus::AuthenticationError;
            } else {
                StoredVersion v;
                status = StatusOf(module_.store().Open(name, strategy, v));
                // Only a successful open yields metadata marked as open. A game never saved counts
                // as success too, and its metadata then describes a default version.
                if (status == RequestStatus::Success) metadata = MetadataOf(name, v, true);
            }
        }
        Trace(Str("open \"", name, "\" -> ", ToString(status), " (version ", metadata.version, ", played ",
                  metadata.totalTimePlayed.count(), " ms)"));
        if (answer) answer(status, std::move(metadata));
    });
}

// Reads the version recorded in opened, not the newest one, so a commit made in between does not
// change which bytes are meant. The metadata stays open and can be read again or committed.
void StandInClient::ReadBinaryData(const SavedGameMetadata& opened,
                                   std::function<void(RequestStatus, std::vector<uint8_t>)> answer) {
    Send(ServiceOperation::Read, [this, opened, answer = std::move(answer)](FaultKind fault) {
        RequestStatus status = FaultStatus(fault);
        std::vector<uint8_t> bytes;
        if (fault == FaultKind::None) {
            if (!user_.authenticated) status = RequestStatus::AuthenticationError;
            else if (!opened.isOpen || !config_.savedGames) status = RequestStatus::BadInputError;
            else status = StatusOf(module_.store().Read(opened.name, opened.version, bytes));
            if (status != RequestStatus::Success) bytes.clear();
        }
        Trace(Str("read \"", opened.name, "\" version ", opened.version, " -> ", ToString(status), " (", bytes.size(), " bytes)"));
        if (answer) answer(status, std::move(bytes));
    });
}

// Saves bytes as a new version on top of the opened one. The bytes are moved into the closure,
// because the work happens only on delivery.
void StandInClient::CommitUpdate(const SavedGameMetadata& opened, const SavedGameMetadataUpdate& update,
                                 std::vector<uint8_t> bytes, std::function<void(RequestStatus, SavedGameMetadata)> answer) {
    Send(ServiceOperation::Commit,
         [this, opened, update, bytes = std::move(bytes), answer = std::move(answer)](FaultKind fault) {
             RequestStatus status = FaultStatus(fault);
             SavedGameMetadata committed = opened;
             // The returned metadata is closed whether the commit works or not, so the game must
             // open again before it commits from that result. After a failure it otherwise equals
             // what was passed in.
             committed.isOpen = false;
             if (fault == FaultKind::None) {
                 if (!user_.authenticated) {
                     status = RequestStatus::AuthenticationError;
                 } else if (!opened.isOpen || !config_.savedGames) {
                     status = RequestStatus::BadInputError;
                 } else {
                     StoredVersion v;
                     // The opened version becomes the base, which is how the store notices
                     // conflicts. Committing twice from the same metadata of version 3 gives 4 and
                     // then 5 as rival heads, and the next open picks one.
                     status = StatusOf(module_.store().Commit(opened.name, opened.version, update.totalTimePlayed.count(),
                                                              update.description, bytes, v));
                     if (status == RequestStatus::Success) committed = MetadataOf(opened.name, v, false);
                 }
             }
             Trace(Str("commit \"", opened.name, "\" on version ", opened.version, " -> ", ToString(status), " (version ",
                       committed.version, ", ", bytes.size(), " bytes, played ", update.totalTimePlayed.count(), " ms)"));
             if (answer) answer(status, std::move(committed));
         });
}

}  // namespace engine::services
