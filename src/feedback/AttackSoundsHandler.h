#pragma once
// Sits on the fighter's animated body beside the attack relay and hears the same clip events: the
// swing when an attack starts and the heave when its effect runs.
#include "engine/core/Component.h"
#include "feedback/AudioConfig.h"

namespace Quorlin::Casual::SDK {

class AttackSoundsHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    AudioClipsEnum StartSound = AudioClipsEnum::Strike;
    AudioClipsEnum EffectSound = AudioClipsEnum::Heave;

    void AttackStart_AnimEvent();
    void AttackEffectRun_AnimEvent();
};

}  // namespace Quorlin::Casual::SDK
