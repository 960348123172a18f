// Sign-in through the game service.
#include "game/platform/User_Android.h"

#include "engine/core/log.h"

namespace game {

using engine::services::GameServices;
using engine::services::SignInStatus;

// Signs the player in and keeps the current name when that fails. Without a client OnAuth is
// called directly, otherwise from the service's answer, and it marks the attempt finished whatever
// the status.
void User_Android::Authenticate(const std::string&) {
    engine::Log("------------- Play Google START Authenticated");
    auto* client = GameServices::Instance();
    if (!client) {
        engine::LogError("No game-service client: playing as Guest");
        OnAuth(SignInStatus::DeveloperError);
        return;
    }
    // The weak pointer expires together with this object, so the callback can test it before using
    // the captured this.
    std::weak_ptr<char> alive = alive_;
    client->Authenticate(engine::services::SignInPrompt::Once, [this, alive](SignInStatus status) {
        if (!alive.expired()) OnAuth(status);
    });
}

void User_Android::OnAuth(SignInStatus status) {
    const auto* client = GameServices::Instance();
    const auto* local = client ? client->localUser() : nullptr;
    // Success alone is not enough: a missing local user or an empty name leaves name_ unchanged.
    if (status == SignInStatus::Success && local && !local->userName.empty()) {
        name_ = local->userName;
        engine::Log("Signed in as " + name_);
    } else {
        engine::Log(engine::Str("Sign-in did not succeed (", engine::services::ToString(status), "): playing as ", name_));
    }
    isAuthenticated_ = true;
}

}  // namespace game
