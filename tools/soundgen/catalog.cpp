// Every sound of the game: its file under assets/, what it is for, and how it is made.
#include "soundgen/catalog.h"

namespace soundgen {

// Returns string literals, so the pointer stays valid for the whole run and must not be freed. The
// switch has no default, which lets compilers warn when a new Kind is added without a name here.
// The "?" after it is reached only by a value outside the enum, and keeps the function from ending
// without a result.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Music: return "music";
        case Kind::Ambience: return "ambience";
        case Kind::Call: return "call";
        case Kind::Footstep: return "footstep";
        case Kind::Effect: return "effect";
        case Kind::Enemy: return "enemy";
        case Kind::Interface: return "interface";
    }
    return "?";
}

// The list is a local static, built on the first call and kept until the program ends; the
// language makes that first call safe from several threads. Callers all get the same const vector,
// which never grows or moves, so pointers to its entries, such as those FindSound returns, stay
// valid. Building it renders nothing: an entry holds only a function pointer, and sound is made
// when Render calls it.
const std::vector<SoundDef>& Catalog() {
    // Fields are given by position: file, kind, loop, purpose, generator, quality and, if needed,
    // rate. Entries without a rate take the default of 44100; the two enemy loops name 22050.
    // Several files may share one generator, as Grass1 to Grass4 share StepGrass. Only their
    // names, and so their seeds, set them apart, which means that a copied line with a new file
    // name is enough for another variation, and that renaming a file changes its sound. Moving a
    // line within the list changes no seed.
    static const std::vector<SoundDef> list = {
        {"audio/music/Home.ogg", Kind::Music, true, "home scene music, also the menu music the finale hands over to: music box and vibraphone over warm pads", music::Home, 0.1f},
        {"audio/music/Level0.ogg", Kind::Music, true, "level 0 (painted dreamscape): light marimba tune over soft pads, walking bass, shaker, distant birds", music::Level0, 0.1f},
        {"audio/music/Level1.ogg", Kind::Music, true, "level 1 (fog): low drone, bells tolling far away, slow bowed line, wind", music::Level1, 0.1f},
        {"audio/music/Level2.ogg", Kind::Music, true, "level 2 (black and white): sparse piano waltz, pen strokes and paper", music::Level2, 0.1f},
        {"audio/music/Level3.ogg", Kind::Music, true, "level 3 (desert): slow plucked strings in the Hijaz mode, drone, frame drum, wind over sand", music::Level3, 0.1f},
        {"audio/music/Level4.ogg", Kind::Music, true, "level 4 (charcoal desert): deep breathing hum, slow cello-like line, faint heartbeat, charcoal smudges", music::Level4, 0.1f},
        {"audio/music/Level5.ogg", Kind::Music, true, "level 5 (cardboard): hands drumming on boxes, toy piano tune, rubbery bass, squeaks and a ratchet", music::Level5, 0.1f},
        {"audio/music/Level6.ogg", Kind::Music, true, "level 6 (jungle): hypnotic log-drum pulse over a round kick and a drone, insects, frogs and birds", music::Level6, 0.1f},
        {"audio/music/Finale.ogg", Kind::Music, false, "MusicaFinale: played once at the journey's end (not a loop); then the source switches to music/Home", music::Finale, 0.1f},
        {"audio/ambience/Wind.ogg", Kind::Ambience, true, "bed: open-air wind with slow gusts (fog fields, hills)", ambience::Wind, 0.0f},
        {"audio/ambience/Sand.ogg", Kind::Ambience, true, "bed: desert wind carrying hissing sand (levels 3 and 4 by day)", ambience::Sand, 0.0f},
        {"audio/ambience/Birds.ogg", Kind::Ambience, true, "bed: many birds near and far over a faint breeze (level 0, gardens)", ambience::Birds, 0.0f},
        {"audio/ambience/Water.ogg", Kind::Ambience, true, "bed: a running stream with bubbles (near water)", ambience::Water, 0.0f},
        {"audio/ambience/Insects.ogg", Kind::Ambience, true, "bed: crickets, cicada swells and a passing fly (meadows, warm places)", ambience::Insects, 0.0f},
        {"audio/ambience/Night.ogg", Kind::Ambience, true, "bed: night air, a few crickets, frogs and an owl (level 4 after the day turns)", ambience::Night, 0.0f},
        {"audio/ambience/Jungle.ogg", Kind::Ambience, true, "bed: dense insects, frogs and birds (level 6)", ambience::Jungle, 0.0f},
        {"audio/calls/BirdTrill.ogg", Kind::Call, false, "emitter call: a fast descending trill", calls::BirdTrill, 0.2f},
        {"audio/calls/BirdWhistle.ogg", Kind::Call, false, "emitter call: a two-note whistle", calls::BirdWhistle, 0.2f},
        {"audio/calls/BirdWarble.ogg", Kind::Call, false, "emitter call: a warbling song phrase", calls::BirdWarble, 0.2f},
        {"audio/calls/BirdCoo.ogg", Kind::Call, false, "emitter call: a dove's three coos", calls::BirdCoo, 0.2f},
        {"audio/calls/BirdChip.ogg", Kind::Call, false, "emitter call: one to three sharp chips", calls::BirdChip, 0.2f},
        {"audio/calls/BirdCascade.ogg", Kind::Call, false, "emitter call: a cascade of falling notes", calls::BirdCascade, 0.2f},
        {"audio/calls/SmallBell1.ogg", Kind::Call, false, "emitter call: a small bright bell", calls::SmallBell, 0.2f},
        {"audio/calls/SmallBell2.ogg", Kind::Call, false, "emitter call: a small bright bell (another pitch)", calls::SmallBell, 0.2f},
        {"audio/calls/DistantBell1.ogg", Kind::Call, false, "emitter call: a church bell far away in the fog", calls::DistantBell, 0.1f},
        {"audio/calls/DistantBell2.ogg", Kind::Call, false, "emitter call: a church bell far away (another pitch)", calls::DistantBell, 0.1f},
        {"audio/calls/CowBell1.ogg", Kind::Call, false, "emitter call: a cow's bell swinging (level 1 cows)", calls::CowBell, 0.2f},
        {"audio/calls/CowBell2.ogg", Kind::Call, false, "emitter call: a cow's bell swinging (variation)", calls::CowBell, 0.2f},
        {"audio/calls/CowBell3.ogg", Kind::Call, false, "emitter call: a cow's bell swinging (variation)", calls::CowBell, 0.2f},
        {"audio/calls/Cricket.ogg", Kind::Call, false, "emitter call: three cricket chirps", calls::Cricket, 0.2f},
        {"audio/calls/Cicada.ogg", Kind::Call, false, "emitter call: a cicada's swell", calls::Cicada, 0.2f},
        {"audio/calls/Fly.ogg", Kind::Call, false, "emitter call: a fly buzzing past", calls::Fly, 0.2f},
        {"audio/calls/Frog.ogg", Kind::Call, false, "emitter call: a frog's croak", calls::Frog, 0.2f},
        {"audio/calls/Owl.ogg", Kind::Call, false, "emitter call: an owl hooting three times", calls::Owl, 0.2f},
        {"audio/footsteps/Grass1.ogg", Kind::Footstep, false, "footstep, ground type 1 (grass, soft vegetation)", effects::StepGrass, 0.2f},
        {"audio/footsteps/Grass2.ogg", Kind::Footstep, false, "footstep, ground type 1 (grass, soft vegetation) (variation)", effects::StepGrass, 0.2f},
        {"audio/footsteps/Grass3.ogg", Kind::Footstep, false, "footstep, ground type 1 (grass, soft vegetation) (variation)", effects::StepGrass, 0.2f},
        {"audio/footsteps/Grass4.ogg", Kind::Footstep, false, "footstep, ground type 1 (grass, soft vegetation) (variation)", effects::StepGrass, 0.2f},
        {"audio/footsteps/Sand1.ogg", Kind::Footstep, false, "footstep, ground type 2 (sand, soft earth)", effects::StepSand, 0.2f},
        {"audio/footsteps/Sand2.ogg", Kind::Footstep, false, "footstep, ground type 2 (sand, soft earth) (variation)", effects::StepSand, 0.2f},
        {"audio/footsteps/Sand3.ogg", Kind::Footstep, false, "footstep, ground type 2 (sand, soft earth) (variation)", effects::StepSand, 0.2f},
        {"audio/footsteps/Sand4.ogg", Kind::Footstep, false, "footstep, ground type 2 (sand, soft earth) (variation)", effects::StepSand, 0.2f},
        {"audio/footsteps/Wood1.ogg", Kind::Footstep, false, "footstep, ground type 3 (hard ground, wooden boards)", effects::StepWood, 0.2f},
        {"audio/footsteps/Wood2.ogg", Kind::Footstep, false, "footstep, ground type 3 (hard ground, wooden boards) (variation)", effects::StepWood, 0.2f},
        {"audio/footsteps/Wood3.ogg", Kind::Footstep, false, "footstep, ground type 3 (hard ground, wooden boards) (variation)", effects::StepWood, 0.2f},
        {"audio/footsteps/Wood4.ogg", Kind::Footstep, false, "footstep, ground type 3 (hard ground, wooden boards) (variation)", effects::StepWood, 0.2f},
        {"audio/effects/ItemGet1.ogg", Kind::Effect, false, "item picked up (eyeGetSound): rising bell arpeggio and shimmer", effects::ItemGetChime, 0.2f},
        {"audio/effects/ItemGet2.ogg", Kind::Effect, false, "item picked up (eyeGetSound): quick pentatonic run to a held fifth", effects::ItemGetSparkle, 0.2f},
        {"audio/effects/ItemGet3.ogg", Kind::Effect, false, "item picked up (eyeGetSound): rising bell arpeggio in another key", effects::ItemGetChime, 0.2f},
        {"audio/effects/ItemLost1.ogg", Kind::Effect, false, "item lost (eyeLostSound): three sagging falling notes and rushing air", effects::ItemLostFall, 0.2f},
        {"audio/effects/ItemLost2.ogg", Kind::Effect, false, "item lost (eyeLostSound): a sighing tone gliding down", effects::ItemLostSigh, 0.2f},
        {"audio/effects/Death.ogg", Kind::Effect, false, "the player's death (deathSound): deep blow, falling dissonant chord, low bell", effects::Death, 0.2f},
        {"audio/effects/MonsterFall.ogg", Kind::Effect, false, "the monster falling (MostroNPC Caduta): rush of air and a heavy thud", effects::MonsterFall, 0.2f},
        {"audio/enemy/EnemyLoop1.wav", Kind::Enemy, true, "enemy presence (TeschioLoop, looping, positional): low growl and breathing", effects::EnemyGrowl, 0.0f, 22050},
        {"audio/enemy/EnemyLoop2.wav", Kind::Enemy, true, "enemy presence (TeschioLoop, looping, positional): chattering teeth over a hum", effects::EnemyChatter, 0.0f, 22050},
        {"audio/enemy/EnemyHit1.ogg", Kind::Enemy, false, "enemy hit (Danno): crack, thump and a falling shriek", effects::EnemyHitShriek, 0.2f},
        {"audio/enemy/EnemyHit2.ogg", Kind::Enemy, false, "enemy hit (Danno): crack and a low roar", effects::EnemyHitRoar, 0.2f},
        {"audio/ui/Move.ogg", Kind::Interface, false, "interface: moving the selection", effects::UiMove, 0.3f},
        {"audio/ui/Confirm.ogg", Kind::Interface, false, "interface: confirming a choice", effects::UiConfirm, 0.3f},
        {"audio/ui/Back.ogg", Kind::Interface, false, "interface: going back or closing", effects::UiBack, 0.3f},
    };
    // Handed out by reference, so callers that loop over the catalog copy no strings.
    return list;
}

// Compares the full path exactly, case and extension included: "audio/ui/Move.ogg" is found,
// "Move.ogg" is not. An unknown name gives null, which the caller must check. The result points
// into the catalog and is not owned by the caller.
const SoundDef* FindSound(std::string_view file) {
    // A plain scan from the top, so if a file name were listed twice, the first entry would be the
    // one found. File names should stay unique for another reason too: equal names also get equal
    // seeds.
    for (const SoundDef& s : Catalog())
        if (s.file == file) return &s;
    return nullptr;
}

// Depends only on the file name and the base seed, not on the entry's place, purpose, generator or
// quality. Those can be edited without touching the seed, while any change to the name, even of
// one letter's case, gives other random choices. The arithmetic is unsigned, so overflow wraps
// around in a defined way.
std::uint64_t SoundSeed(const SoundDef& sound, std::uint64_t baseSeed) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Each byte is mixed in before the multiplication, which carries it into the higher bits, so
    // the order of the letters counts and names such as Grass1 and Grass2 part ways. The cast
    // matters for bytes above 127: where char is signed, 0xE9 would become -23 and flip all the
    // upper bits, and the seed would depend on the platform.
    for (char ch : sound.file) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
    // The multiplication spreads a small base seed over all 64 bits. The factor is odd, so no two
    // base seeds give the same product, and one sound never gets the same seed from two of them. A
    // base seed of 0 leaves the plain hash of the name.
    return h ^ (baseSeed * 0x9E3779B97F4A7C15ull);
}

// Renders at the rate passed in and does not look at sound.rate, so a caller that wants the file's
// own rate must pass it: 22050 for the enemy loops, for instance. The generator pointer is called
// unchecked and must be set. Nothing is cached; each call makes the sound again from a fresh
// Context, with the seed worked out anew from the name.
Clip Render(const SoundDef& sound, double rate, std::uint64_t baseSeed) {
    return sound.make(Context{rate, SoundSeed(sound, baseSeed)});
}

}  // namespace soundgen
