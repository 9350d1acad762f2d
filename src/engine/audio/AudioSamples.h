#pragma once
// The mixer's side of a clip (private to the audio module: keeps SDL_mixer out of AudioClip.h).
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioClip::Samples {
    Mix_Chunk* Chunk = nullptr;
    explicit Samples(Mix_Chunk* chunk) : Chunk(chunk) {}
    ~Samples() {
        if (Chunk) Mix_FreeChunk(Chunk);
    }
    Samples(const Samples&) = delete;
    Samples& operator=(const Samples&) = delete;
};

}  // namespace engine
