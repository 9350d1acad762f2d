#pragma once
// Plays one of the game's sounds when a template event calls Play (a bot knocked out, ...), through
// AudioManager, so the sound switch and the clip table apply.
#include "engine/core/Component.h"
#include "feedback/AudioConfig.h"

namespace Quorlin::Casual::SDK {

class SoundCue : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    AudioClipsEnum Sound = AudioClipsEnum::Tap;

    void Play();
};

}  // namespace Quorlin::Casual::SDK
