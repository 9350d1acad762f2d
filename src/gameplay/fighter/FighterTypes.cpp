#include "gameplay/fighter/FighterTypes.h"

#include "engine/assets/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/Rigidbody.h"
#include "feedback/FeedbackTypes.h"
#include "flow/FlowTypeRegistration.h"
#include "flow/GameEndHelper.h"
#include "gameplay/fighter/AnimatorRandomOffset.h"
#include "gameplay/fighter/CharacterAnimator.h"
#include "gameplay/fighter/CharacterMover.h"
#include "gameplay/fighter/CharacterSceneData.h"
#include "gameplay/fighter/FighterBody.h"
#include "gameplay/fighter/FighterModuleLinks.h"
#include "gameplay/fighter/PlayerController.h"
#include "gameplay/zones/ArenaTypes.h"
#include "gameplay/zones/LevelEffectorInitializer.h"

namespace Quorlin::Dunmarrow {

void RegisterFighterTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using Casual::SDK::PlayerController;
    // The fighter template names the attack kinds, traversal handlers and the effector of the arena,
    // and carries a lose trigger of the flow: a binary that registers only the fighter must still load
    // it. The flow's registration is left alone when it already ran (it replaces what it registers).
    RegisterArenaTypes();
    // Its body carries the attack sounds.
    Casual::SDK::RegisterFeedbackTypes();
    if (!engine::TypeRegistry::Instance().Find("GameEndHelper")) Casual::SDK::RegisterFlowTypes();
    engine::StructFields<MovementSettings>::Define(
        "MovementSettings", engine::Field("CharacterMoveSpeed", &MovementSettings::CharacterMoveSpeed),
        engine::Field("IdleTrashholdInputMagnitude", &MovementSettings::IdleTrashholdInputMagnitude));

    PlayerController::RegisterType();

    auto mover = engine::Register<CharacterMover>("CharacterMover");
    mover.Field("CharacterSceneData", &CharacterMover::CharacterSceneData)
        .Field("CharacterAnimator", &CharacterMover::CharacterAnimator)
        .Field("MovementSettings", &CharacterMover::MovementSettings)
        .Field("SendCurrentPositionToInput", &CharacterMover::SendCurrentPositionToInput)
        .Field("UseVelocity", &CharacterMover::UseVelocity)
        .Field("OnKilled", &CharacterMover::OnKilled)
        .Method("SetActive", &CharacterMover::SetActive)
        .Method("ResetCharacter", &CharacterMover::ResetCharacter)
        .Method("Paused", &CharacterMover::Paused);
    mover.Field("CharacterAnimatorHandler", &CharacterMover::CharacterAnimatorHandler);

    engine::Register<CharacterSceneData>("CharacterSceneData")
        .Field("CharacterCollider", &CharacterSceneData::CharacterCollider)
        .Field("CharacterRigidbody", &CharacterSceneData::CharacterRigidbody)
        .Field("CharacterRotationTransform", &CharacterSceneData::CharacterRotationTransform)
        .Field("CharacterAttackTransform", &CharacterSceneData::CharacterAttackTransform)
        .Field("CharacterProxy", &CharacterSceneData::CharacterProxy);

    CharacterAnimator::RegisterType();

    AnimatorRandomOffset::RegisterType();

    FighterBody::RegisterType();
}

}  // namespace Quorlin::Dunmarrow
