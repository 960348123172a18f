// The desert monster's voice: random clips one after another on the object's audio source.
#pragma once

#include "game/characters/EndlessRandomClips.h"

namespace game {

class Livello_5_Deserto_Cane : public EndlessRandomClips {
public:
    static void Describe(engine::TypeBuilder<Livello_5_Deserto_Cane>& t) { DescribeClips(t); }
    static void CheckAuthoring(const Livello_5_Deserto_Cane& c, engine::SceneCheckReport& report) { CheckClips(c, report); }
};

}  // namespace game
