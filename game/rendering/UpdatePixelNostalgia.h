// Re-applies the pixel look's settings of the listed cameras when the scene starts.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/rendering/PixelNostalgia.h"

namespace game {

class UpdatePixelNostalgia : public engine::Behaviour {
public:
    std::vector<engine::Ref<PixelNostalgia>> pixelNostalgia;

    static void Describe(engine::TypeBuilder<UpdatePixelNostalgia>& t);

protected:
    void Start() override;
};

}  // namespace game
