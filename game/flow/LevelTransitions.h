// Components that move the player between scenes and set the pointer when a scene starts. Each acts
// once, in its first frame after becoming active; scene changes go through the game manager.
#pragma once

#include "engine/scene/component.h"

namespace game {

// Ends the level (progress, achievement, carried items) and loads LevelIndex.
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

// Returns to the home scene.
class LoadHome : public engine::Behaviour {
protected:
    void Start() override;
};

// Hides the pointer when the scene starts; scene events may show or hide it again.
class LockMouse : public engine::Behaviour {
public:
    void LockCursor();
    void UnlockCursor();
    static void Describe(engine::TypeBuilder<LockMouse>& t) {
        ENGINE_METHOD(t, LockCursor);
        ENGINE_METHOD(t, UnlockCursor);
    }

protected:
    void Start() override { LockCursor(); }
};

// Shows the pointer when the scene starts.
class ShowUnlockMouse : public engine::Behaviour {
protected:
    void Start() override;
};

}  // namespace game
