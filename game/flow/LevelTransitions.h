// Components that end a level: load the next one, or go home. Each acts once, in its first active frame.
#pragma once

#include "engine/scene/component.h"

namespace game {

class LoadNextLevel : public engine::Behaviour {
public:
    int LevelIndex = 0;
    bool loadHome = false;  // cleared when the component acts; not read
    static void Describe(engine::TypeBuilder<LoadNextLevel>& t) {
        ENGINE_FIELD(t, LevelIndex);
        ENGINE_FIELD(t, loadHome);
    }

protected:
    void Update() override;

private:
    bool done_ = false;
};

class LoadHome : public engine::Behaviour {
protected:
    void Update() override;

private:
    bool done_ = false;
};

}  // namespace game
