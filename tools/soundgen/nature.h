// Textures and creatures: periodic wind and drones (whole cycles per loop, so they repeat without a
// seam), and the calls of birds, insects, frogs and owls as one-shot sounds.
#pragma once

#include "soundgen/dsp.h"

namespace soundgen {

struct WindStyle {
    double centre = 450.0;  // band centre (Hz) of the moving air
    double spread = 0.7;    // how far the centre wanders (octaves, roughly)
    double q = 0.9;
    double gust = 0.8;      // depth of the swells
    double rumble = 0.4;    // low body below 150 Hz
    double whistle = 0.0;   // narrow resonant howl riding the gusts
    double hiss = 0.0;      // grains of sand blown along the ground
    double pace = 1.0;      // speed of the gusts
};

// Exactly `frames` long and periodic: its last frame runs on into its first.
Stereo Wind(std::size_t frames, double rate, const WindStyle& style, Rng& rng);

struct DroneVoice {
    double hz = 55.0;
    double amp = 1.0;
    double pan = 0.0;
    double brightness = 0.0;  // 0 a pure sine .. 1 a saw through a slowly moving low-pass
    double beat = 0.2;        // Hz between the two slightly detuned copies
};

// A sustained chord of voices, periodic over `frames` (frequencies rounded to whole cycles).
Stereo Drone(std::size_t frames, double rate, const std::vector<DroneVoice>& voices, Rng& rng);

// Running water: a rush of filtered noise and many small bubbles, periodic over `frames`.
Stereo Stream(std::size_t frames, double rate, double bubblesPerSecond, Rng& rng);

enum class Bird { Trill, Whistle, Warble, Coo, Chip, Cascade };
Mono BirdCall(Bird kind, double pitch, Rng& rng, double rate);
Mono CricketChirp(double hz, int pulses, Rng& rng, double rate);
Mono CicadaSwell(double seconds, double hz, Rng& rng, double rate);
Mono FrogCroak(double hz, Rng& rng, double rate);
Mono OwlHoot(double hz, int hoots, Rng& rng, double rate);
Mono FlyBuzz(double seconds, double hz, Rng& rng, double rate);
Mono CowBell(double hz, Rng& rng, double rate);

}  // namespace soundgen
