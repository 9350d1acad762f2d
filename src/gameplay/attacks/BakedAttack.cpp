/*
 * Starts the Animator's "Main" state from each frame in which the key named by KeyCode goes down;
 * without an Animator the key is not even polled.
 */
#include "gameplay/attacks/BakedAttack.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/physics/scene/LayerMask.h"

namespace Quorlin::Dunmarrow {

void BakedAttack::OnFrame() {
    if (Animator && engine::Engine::Current().Input().GetKeyDown(KeyCode)) Animator->Play("Main");
}

void BakedAttack::RegisterType() {
    engine::Register<BakedAttack>("BakedAttack")
        .Field("Animator", &BakedAttack::Animator)
        .Field("KeyCode", &BakedAttack::KeyCode);
}

}  // namespace Quorlin::Dunmarrow
