// Hides the pointer in its first active frame; scene events may show or hide it again.
#pragma once

#include "engine/scene/component.h"

namespace game {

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

// Sets the controller manager's pointer flag (a warning when there is no controller manager).
void SetPointerVisible(bool visible);

}  // namespace game
