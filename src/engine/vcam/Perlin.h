#pragma once
// 2D gradient (Perlin) noise for camera noise, impulse rumble and the game's own procedural shakes.
// Values are exactly 0.5 (Noise01) / 0 (Noise) on integer lattice points and vary smoothly between them.

namespace engine {

class Perlin {
public:
    // The noise repeats with this period on both axes; callers with large coordinates fold them into it.
    static constexpr double PERIOD = 256.0;

    // Signed noise, roughly in -1..1.
    static float Noise(float x, float y);
    // The same noise mapped to 0..1 (clamped), for callers that centre it themselves.
    static float Noise01(float x, float y);
};

}  // namespace engine
