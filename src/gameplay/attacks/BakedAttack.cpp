#include "gameplay/attacks/BakedAttack.h"

#include "engine/anim/scene/Animator.h"
#include "engine/core/Engine.h"

namespace Quorlin::Dunmarrow {

void BakedAttack::OnFrame() {
    if (Animator && engine::Engine::Current().Input().GetKeyDown(KeyCode)) Animator->Play("Main");
}

}  // namespace Quorlin::Dunmarrow
