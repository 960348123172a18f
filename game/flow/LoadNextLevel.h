// Ends a level: in its first active frame records the level's end and loads the next level.
#pragma once

#include "engine/scene/component.h"

namespace game {

class LoadNextLevel : public engine::Behaviour {
public:
    int LevelIndex = 0;     // scene index to load next; 8 is the home scene
    bool loadHome = false;  // cleared when the component acts; not read
    static void Describe(engine::TypeBuilder<LoadNextLevel>& t) {
        ENGINE_FIELD(t, LevelIndex);
        ENGINE_FIELD(t, loadHome);
    }

protected:
    void Start() override;
};

}  // namespace game
