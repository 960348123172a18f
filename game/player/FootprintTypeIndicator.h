// FootprintTypeIndicator: a ground zone for the footprints' colour. While a collider tagged desiredTag is
// inside, the footprint systems stamp in insideColor; leaving returns them to outsideColor (by default
// the first system's colour when the zone starts). Footprints already on the ground keep their colour.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"

namespace game {

class FootprintTypeIndicator : public engine::Behaviour {
public:
    std::string desiredTag = "Player";
    engine::Color insideColor = engine::Color::White();
    engine::Color outsideColor = engine::Color::White();
    std::vector<engine::Ref<engine::ParticleSystem>> ps;  // empty: the player's footprint systems
    bool GetOutsideColorFromSystem = true;

    static void Describe(engine::TypeBuilder<FootprintTypeIndicator>& t);

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void SetColor(const engine::Color& c);
};

}  // namespace game
