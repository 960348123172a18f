// Base of the platform initializers: runs the three start-up steps in order, then reports initialized.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "game/flow/IGameManagerHelper.h"
#include "game/flow/IPlatformInitializer.h"
#include "game/platform/User.h"

namespace game {

class PlatformInitializer_Platform : public engine::Behaviour, public IPlatformInitializer {
public:
    IUser* User() const override { return user_.get(); }
    bool IsInBackground() const override { return IsInBackground_; }
    // Starts the start-up routine on this initializer's object.
    void Initialize() override;
    bool IsInitialized() const override { return IsInitialized_; }

protected:
    void SetIsInitialized(bool value) { IsInitialized_ = value; }
    virtual engine::Routine InizializePlatformPlugin() = 0;
    virtual engine::Routine AuthenticateUser() = 0;
    virtual engine::Routine InitializeAndLoadData() = 0;
    // The boot manager's registered game manager.
    IGameManagerHelper* _GameManager() const;

    std::unique_ptr<game::User> user_;
    bool IsInBackground_ = false;  // no initializer sets it
    bool IsInitialized_ = false;
    engine::Ref<IGameManagerHelper> _gameController;  // declared, not used

private:
    engine::Routine StartUp();
};

}  // namespace game
