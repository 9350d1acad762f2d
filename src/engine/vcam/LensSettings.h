#pragma once
// The optical settings a virtual camera hands to the real camera: what framing needs to place a target
// at a screen position, and what the brain blends.

namespace engine {

struct LensSettings {
    float FieldOfView = 60.0f;         // vertical, degrees
    float Aspect = 1080.0f / 1920.0f;  // width / height; portrait by default, as the game is played
};

}  // namespace engine
