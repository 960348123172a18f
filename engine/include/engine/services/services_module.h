// The services module: owns the game-service client of its engine and delivers the service's answers.
//
// Answers due by now are delivered in the frame's input step (in the module's GatherInput, after the input
// module), in the order their requests were made; an answer is never delivered in the frame that asked
// for it. Requests sent from inside an answer wait for a later frame.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/services/game_service.h"
#include "engine/services/service_settings.h"
#include "engine/services/service_store.h"

namespace engine::services {

class ServicesModule : public Module {
public:
    explicit ServicesModule(StandInSettings settings = {});
    ~ServicesModule() override;

    // The engine's module, added on first use when the engine has none.
    static ServicesModule& Of(Engine& engine);

    void GatherInput(const FrameTime& frame) override;

    // The client, null until GameServices::InitializeInstance.
    GameServiceClient* client() const { return client_.get(); }
    void CreateClient(const ClientConfiguration& config);

    // The stand-in's settings; changes apply to requests made afterwards.
    StandInSettings& settings() { return settings_; }
    void SetLatency(Latency latency) { settings_.latency = latency; }
    void SetFault(ServiceOperation op, FaultKind kind) { settings_.faults[op] = kind; }
    void ClearFaults() { settings_.faults.clear(); }
    FaultKind FaultFor(ServiceOperation op) const;

    // The stand-in's directory (the settings' one, or "service" in the data directory).
    std::string directory() const;
    ServiceStore store() const { return ServiceStore(directory()); }

    // Requests sent so far, by operation, and answers still waiting (faults of kind never are not waiting).
    int requestCount(ServiceOperation op) const { return requests_[size_t(op)]; }
    size_t pendingAnswers() const { return pending_.size(); }

    // Queues an answer under the current latency. For the client.
    void Post(ServiceOperation op, std::function<void()> deliver);
    // Counts a request whose answer will never come. For the client.
    void Drop(ServiceOperation op);

private:
    struct Pending {
        uint64_t frame;  // delivered no earlier than this frame
        double realTime;  // nor before this real time
        std::function<void()> deliver;
    };
    StandInSettings settings_;
    std::unique_ptr<GameServiceClient> client_;
    std::vector<Pending> pending_, due_;
    std::array<int, 6> requests_{};
};

}  // namespace engine::services
