// The client facade and the status names.
#include "engine/services/game_service.h"

#include "engine/core/log.h"
#include "engine/services/services_module.h"

namespace engine::services {

// Gives static access to the current engine's service client and turns status values into text.
// InitializeInstance has the ServicesModule create the client, and Instance looks it up there on
// each call, so no pointer is kept here. Calls made before the client exists do not reach it
// later.
const char* ToString(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::Canceled: return "Canceled";
        case SignInStatus::SignInRequired: return "SignInRequired";
        case SignInStatus::NetworkError: return "NetworkError";
        case SignInStatus::DeveloperError: return "DeveloperError";
        case SignInStatus::InternalError: return "InternalError";
    }
    return "?";
}

const char* ToString(RequestStatus status) {
    switch (status) {
        case RequestStatus::Success: return "Success";
        case RequestStatus::TimeoutError: return "TimeoutError";
        case RequestStatus::InternalError: return "InternalError";
        case RequestStatus::AuthenticationError: return "AuthenticationError";
        case RequestStatus::BadInputError: return "BadInputError";
    }
    return "?";
}

void GameServices::InitializeInstance(const ClientConfiguration& config) {
    ServicesModule::Of(Engine::Current()).CreateClient(config);
}

// Without a client the setting is dropped silently, not remembered for one created afterwards.
void GameServices::SetDebugLog(bool enabled) {
    if (auto* c = Instance()) c->SetDebugLog(enabled);
}

void GameServices::Activate() {
    if (auto* c = Instance()) c->Activate();
    else LogError("GameServices: Activate before InitializeInstance");
}

// Uses Get, not ServicesModule::Of, so that asking for the client does not add a module as a side
// effect.
GameServiceClient* GameServices::Instance() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* m = Engine::Current().Get<ServicesModule>();
    return m ? m->client() : nullptr;
}

}  // namespace engine::services
