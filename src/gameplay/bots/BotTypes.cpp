/*
 * Gathers the registrations the bot templates depend on into one call. It runs feedback types
 * first, then the field lists of the plain ragdoll structs, then the bot components, and finally
 * the collectibles. The structs are not components, so they are described through StructFields
 * instead of a RegisterType of their own.
 */
#include "gameplay/bots/BotTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/scene/MeshRenderer.h"
#include "feedback/FeedbackTypes.h"
#include "gameplay/bots/BonesData.h"
#include "gameplay/bots/BotArmour.h"
#include "gameplay/bots/BotFieldNames.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/bots/DamageMaterialActivator.h"
#include "gameplay/bots/DamageRagdollActivator.h"
#include "gameplay/bots/DeathFXSpawner.h"
#include "gameplay/bots/EnemyBehaviour.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/bots/HumanRagdollExample.h"
#include "gameplay/collectibles/CollectibleTypes.h"

namespace Quorlin::Dunmarrow {

void RegisterBotTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call that comes back here during registration returns at
    // once instead of registering twice.
    done = true;
    // Bot templates play their knock-out sound through a SoundCue.
    Casual::SDK::RegisterFeedbackTypes();
    using Casual::SDK::BonesData;
    using Casual::SDK::HumanRagdoll;
    using Casual::SDK::HumanRagdollBone;
    using Casual::SDK::HumanRagdollExample;

    // Describes the element type of BonesData's Bones list. The Bone field is an enum written by
    // name, which relies on the EnumNames specialisation in BotFieldNames.h; that include has to
    // stay ahead of this use even though nothing here names it.
    engine::StructFields<HumanRagdollBone>::Define("HumanRagdollBone", engine::Field("Bone", &HumanRagdollBone::Bone),
                                                   engine::Field("Rigidbody", &HumanRagdollBone::Rigidbody),
                                                   engine::Field("Collider", &HumanRagdollBone::Collider),
                                                   engine::Field("Transform", &HumanRagdollBone::Transform));
    // RagdollBones is built from the bone struct defined just above, so a field added to one of
    // these structs must be listed here as well before templates can set it.
    engine::StructFields<HumanRagdoll>::Define(
        "HumanRagdoll", engine::Field("RagdollBones", &HumanRagdoll::RagdollBones),
        engine::Field("Animator", &HumanRagdoll::Animator),
        engine::Field("RebindAnimatorOnDeactivation", &HumanRagdoll::RebindAnimatorOnDeactivation));

    GroupMover::RegisterType();

    CellImpactDamageHandler::RegisterType();
    BotArmour::RegisterType();

    DamageMaterialActivator::RegisterType();

    DamageRagdollActivator::RegisterType();

    DeathFXSpawner::RegisterType();

    // Registered by name alone: templates can attach it, but no fields are exposed to them.
    engine::Register<EnemyBehaviour>("EnemyBehaviour");

    HumanRagdollExample::RegisterType();

    BonesData::RegisterType();

    RegisterCollectibleTypes();
}

}  // namespace Quorlin::Dunmarrow
