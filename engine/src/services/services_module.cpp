// The services module: the client of the engine and the queue of answers it delivers each frame.
#include "engine/services/services_module.h"

#include <algorithm>

#include "engine/storage/data_directory.h"
#include "src/services/stand_in_client.h"

namespace engine::services {

// Owns the service client and the queue of its answers. The client calls Post or Drop for each
// request, and GatherInput later runs the answers that have come due. Settings decide the delay,
// the faults and the directory.
ServicesModule::ServicesModule(StandInSettings settings) : settings_(std::move(settings)) {}
ServicesModule::~ServicesModule() = default;

// Adds a module with default settings if the engine has none, so one with other settings must be
// added before the first call.
ServicesModule& ServicesModule::Of(Engine& engine) {
    if (auto* m = engine.Get<ServicesModule>()) return *m;
    return *engine.AddModule(std::make_unique<ServicesModule>());
}

// Later calls keep the first client and ignore their config. Queued answers hold a pointer to the
// client, so replacing it would leave them dangling.
void ServicesModule::CreateClient(const ClientConfiguration& config) {
    if (!client_) client_ = std::make_unique<StandInClient>(*this, config);
}

FaultKind ServicesModule::FaultFor(ServiceOperation op) const {
    auto it = settings_.faults.find(op);
    return it == settings_.faults.end() ? FaultKind::None : it->second;
}

std::string ServicesModule::directory() const {
    return settings_.directory.empty() ? DataDirectory() + "/service" : settings_.directory;
}

void ServicesModule::Post(ServiceOperation op, std::function<void()> deliver) {
    ++requests_[size_t(op)];
    const Clock& clock = Engine::Current().clock();
    const Latency& l = settings_.latency;
    Pending p;
    // An answer waits at least one frame, so it never runs inside the request. At frame 100, 3
    // frames give 103 and 0 gives 101. With 0.5 seconds it is due from frame 101 on, once realTime
    // has also advanced by 0.5.
    p.frame = clock.frameCount + uint64_t(l.seconds > 0 ? 1 : std::max(1, l.frames));
    p.realTime = clock.realTime + std::max(0.0, l.seconds);
    p.deliver = std::move(deliver);
    pending_.push_back(std::move(p));
}

void ServicesModule::Drop(ServiceOperation op) { ++requests_[size_t(op)]; }

void ServicesModule::GatherInput(const FrameTime&) {
    if (pending_.empty()) return;
    const Clock& clock = Engine::Current().clock();
    // Take out what is due, in request order; answers may send new requests, which wait for a later frame.
    size_t kept = 0;
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (p.frame <= clock.frameCount && p.realTime <= clock.realTime) {
            due_.push_back(std::move(p));
        } else {
            if (kept != i) pending_[kept] = std::move(p);
            ++kept;
        }
    }
    // The queue must be compacted before the answers run, because they may call Post, which
    // appends to pending_.
    pending_.resize(kept);
    for (Pending& p : due_) p.deliver();
    due_.clear();
}

}  // namespace engine::services
