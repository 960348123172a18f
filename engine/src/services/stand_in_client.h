// The client that talks to the local stand-in service: answers come from the service directory, under the
// module's latency and faults.
#pragma once

#include "engine/services/game_service.h"
#include "engine/services/service_settings.h"
#include "engine/services/service_store.h"

namespace engine::services {

class ServicesModule;

class StandInClient final : public GameServiceClient {
public:
    StandInClient(ServicesModule& module, ClientConfiguration config) : module_(module), config_(config) {}

    const LocalUser* localUser() const override { return activated_ ? &user_ : nullptr; }
    bool debugLog() const override { return debugLog_; }
    void SetDebugLog(bool enabled) override { debugLog_ = enabled; }
    void Activate() override;
    bool activated() const override { return activated_; }

    void Authenticate(SignInPrompt prompt, std::function<void(SignInStatus)> answer) override;
    void LoadAchievements(std::function<void(RequestStatus, std::vector<AchievementState>)> answer) override;
    void ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) override;
    void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictStrategy strategy,
                                             std::function<void(RequestStatus, SavedGameMetadata)> answer) override;
    void ReadBinaryData(const SavedGameMetadata& opened,
                        std::function<void(RequestStatus, std::vector<uint8_t>)> answer) override;
    void CommitUpdate(const SavedGameMetadata& opened, const SavedGameMetadataUpdate& update, std::vector<uint8_t> bytes,
                      std::function<void(RequestStatus, SavedGameMetadata)> answer) override;

private:
    // Queues deliver(fault) as the answer of op, or drops it when the fault is "never".
    template <class Deliver>
    void Send(ServiceOperation op, Deliver deliver);
    // The status of a request that needs a signed-in player with the store's outcome folded in.
    RequestStatus StatusOf(const StoreOutcome& outcome) const;
    void Trace(const std::string& line) const;

    ServicesModule& module_;
    ClientConfiguration config_;
    bool activated_ = false;
    bool debugLog_ = false;
    LocalUser user_;
};

}  // namespace engine::services
