// The storage module: owns the engine's preference store and writes it out when the engine ends.
#pragma once

#include <memory>

#include "engine/engine.h"

namespace engine {

class PrefsStore;

class StorageModule : public Module {
public:
    StorageModule();
    ~StorageModule() override;  // saves the preferences if they changed

    PrefsStore& prefs() { return *prefs_; }

private:
    std::unique_ptr<PrefsStore> prefs_;
};

}  // namespace engine
