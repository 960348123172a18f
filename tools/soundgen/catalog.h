// Every sound of the game: its file under assets/, what it is for, and how it is made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "soundgen/audio_file.h"

namespace soundgen {

enum class Kind { Music, Ambience, Call, Footstep, Effect, Enemy, Interface };
const char* KindName(Kind kind);

// What a generator is given: the sample rate to render at and the seed of this sound.
struct Context {
    double rate = 44100;
    std::uint64_t seed = 1;
};

using Generator = Clip (*)(const Context& context);

struct SoundDef {
    std::string file;     // relative to assets/, as scenes name it ("audio/music/Level0.ogg")
    Kind kind;
    bool loop;            // seamless: its last frame runs on into its first
    std::string purpose;  // where it plays, for the scene authors' index
    Generator make;
    float quality;        // Ogg Vorbis quality (-0.1 .. 1); files ending in .wav are 16-bit PCM
    double rate = 44100;  // the rate the file is made at
};

// The whole list, in a fixed order.
const std::vector<SoundDef>& Catalog();
const SoundDef* FindSound(std::string_view file);

// The seed of a sound: a hash of its file name mixed with the base seed, so that adding a sound
// leaves the others unchanged.
std::uint64_t SoundSeed(const SoundDef& sound, std::uint64_t baseSeed);
constexpr std::uint64_t kBaseSeed = 20240611;

Clip Render(const SoundDef& sound, double rate, std::uint64_t baseSeed = kBaseSeed);

// The generators, grouped as in the catalog.
namespace music {
Clip Home(const Context& c);
Clip Level0(const Context& c);
Clip Level1(const Context& c);
Clip Level2(const Context& c);
Clip Level3(const Context& c);
Clip Level4(const Context& c);
Clip Level5(const Context& c);
Clip Level6(const Context& c);
Clip Finale(const Context& c);
}  // namespace music

namespace ambience {  // long quiet beds (stereo loops)
Clip Wind(const Context& c);
Clip Sand(const Context& c);
Clip Birds(const Context& c);
Clip Water(const Context& c);
Clip Insects(const Context& c);
Clip Night(const Context& c);
Clip Jungle(const Context& c);
}  // namespace ambience

namespace calls {  // one-shots for the random emitters (mono)
Clip BirdTrill(const Context& c);
Clip BirdWhistle(const Context& c);
Clip BirdWarble(const Context& c);
Clip BirdCoo(const Context& c);
Clip BirdChip(const Context& c);
Clip BirdCascade(const Context& c);
Clip SmallBell(const Context& c);
Clip DistantBell(const Context& c);
Clip CowBell(const Context& c);
Clip Cricket(const Context& c);
Clip Cicada(const Context& c);
Clip Fly(const Context& c);
Clip Frog(const Context& c);
Clip Owl(const Context& c);
}  // namespace calls

namespace effects {  // short dry sounds (mono)
Clip StepGrass(const Context& c);
Clip StepSand(const Context& c);
Clip StepWood(const Context& c);
Clip ItemGetChime(const Context& c);
Clip ItemGetSparkle(const Context& c);
Clip ItemLostFall(const Context& c);
Clip ItemLostSigh(const Context& c);
Clip Death(const Context& c);
Clip MonsterFall(const Context& c);
Clip EnemyGrowl(const Context& c);
Clip EnemyChatter(const Context& c);
Clip EnemyHitShriek(const Context& c);
Clip EnemyHitRoar(const Context& c);
Clip UiMove(const Context& c);
Clip UiConfirm(const Context& c);
Clip UiBack(const Context& c);
}  // namespace effects

}  // namespace soundgen
