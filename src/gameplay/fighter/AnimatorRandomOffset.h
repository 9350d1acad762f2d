#pragma once
// Starts a character's cycles at a random point so a crowd of identical bots does not move in step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class CharacterAnimator;

class AnimatorRandomOffset : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float MIN_OFFSET = 0.1f;
    static constexpr float MAX_OFFSET = 0.7f;

    engine::Ref<Dunmarrow::CharacterAnimator> CharacterAnimator;

    void OnStart() override;
};

}  // namespace Quorlin::Dunmarrow
