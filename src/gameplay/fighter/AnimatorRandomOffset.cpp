/*
 * Draws one random offset between 0.1 and 0.7 at start and hands it to the referenced character
 * animator; without that reference nothing is drawn or set.
 */
#include "gameplay/fighter/AnimatorRandomOffset.h"

#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "gameplay/fighter/CharacterAnimator.h"

namespace Quorlin::Dunmarrow {

void AnimatorRandomOffset::OnStart() {
    if (CharacterAnimator) CharacterAnimator->SetOffset(engine::Random::Range(MIN_OFFSET, MAX_OFFSET));
}

void AnimatorRandomOffset::RegisterType() {
    engine::Register<AnimatorRandomOffset>("AnimatorRandomOffset")
        .Field("CharacterAnimator", &AnimatorRandomOffset::CharacterAnimator);
}

}  // namespace Quorlin::Dunmarrow
