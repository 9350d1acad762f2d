#include "gameplay/fighter/AnimatorRandomOffset.h"

#include "engine/core/Random.h"
#include "gameplay/fighter/CharacterAnimator.h"

namespace Quorlin::Dunmarrow {

void AnimatorRandomOffset::OnStart() {
    if (CharacterAnimator) CharacterAnimator->SetOffset(engine::Random::Range(MIN_OFFSET, MAX_OFFSET));
}

}  // namespace Quorlin::Dunmarrow
