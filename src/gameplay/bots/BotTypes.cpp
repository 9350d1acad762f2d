#include "gameplay/bots/BotTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "feedback/FeedbackTypes.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "engine/physics/scene/Rigidbody.h"
#include "engine/render/scene/MeshRenderer.h"
#include "gameplay/bots/BonesData.h"
#include "gameplay/bots/CellImpactDamageHandler.h"
#include "gameplay/bots/DamageMaterialActivator.h"
#include "gameplay/bots/DamageRagdollActivator.h"
#include "gameplay/bots/DeathFXSpawner.h"
#include "gameplay/bots/EnemyBehaviour.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/bots/HumanRagdollExample.h"
#include "gameplay/collectibles/CollectibleTypes.h"

namespace engine {

// Bones are written by name in templates ("Bone": "LeftUpperArm").
template <>
struct EnumNames<HumanoidBone> {
    static const std::vector<std::pair<std::string, HumanoidBone>>& Values() {
        static const std::vector<std::pair<std::string, HumanoidBone>> values = [] {
            std::vector<std::pair<std::string, HumanoidBone>> v;
            for (int id = 0; id < HUMANOID_BONE_COUNT; ++id) {
                auto bone = static_cast<HumanoidBone>(id);
                v.emplace_back(std::string(HumanoidBoneName(bone)), bone);
            }
            return v;
        }();
        return values;
    }
};

}  // namespace engine

namespace engine {
template <>
struct EnumNames<Quorlin::Casual::SDK::RagdollCreationMode> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::RagdollCreationMode>>& Values() {
        using M = Quorlin::Casual::SDK::RagdollCreationMode;
        static const std::vector<std::pair<std::string, M>> values = {
            {"manual", M::manual}, {"humanoid_auto", M::humanoid_auto}, {"generic_auto", M::generic_auto}};
        return values;
    }
};
}  // namespace engine

namespace Quorlin::Dunmarrow {

void RegisterBotTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // Bot templates play their knock-out sound through a SoundCue.
    Casual::SDK::RegisterFeedbackTypes();
    using Casual::SDK::BonesData;
    using Casual::SDK::HumanRagdoll;
    using Casual::SDK::HumanRagdollBone;
    using Casual::SDK::HumanRagdollExample;

    engine::StructFields<HumanRagdollBone>::Define("HumanRagdollBone",
                                                   engine::Field("Bone", &HumanRagdollBone::Bone),
                                                   engine::Field("Rigidbody", &HumanRagdollBone::Rigidbody),
                                                   engine::Field("Collider", &HumanRagdollBone::Collider),
                                                   engine::Field("Transform", &HumanRagdollBone::Transform));
    engine::StructFields<HumanRagdoll>::Define(
        "HumanRagdoll", engine::Field("RagdollBones", &HumanRagdoll::RagdollBones),
        engine::Field("Animator", &HumanRagdoll::Animator),
        engine::Field("RebindAnimatorOnDeactivation", &HumanRagdoll::RebindAnimatorOnDeactivation));

    engine::Register<GroupMover>("GroupMover")
        .Field("PercentPowerForGroup", &GroupMover::PercentPowerForGroup)
        .Method("Initialize", &GroupMover::Initialize)
        .Method("Activate", &GroupMover::Activate)
        .Method("OnBotKilled", &GroupMover::OnBotKilled);

    engine::Register<CellImpactDamageHandler>("CellImpactDamageHandler")
        .Field("Tag", &CellImpactDamageHandler::Tag)
        .Field("OnDamageDelayedEvent", &CellImpactDamageHandler::OnDamageDelayedEvent)
        .Field("FillPlayerFeverValue", &CellImpactDamageHandler::FillPlayerFeverValue);

    engine::Register<DamageMaterialActivator>("DamageMaterialActivator")
        .Field("SMR", &DamageMaterialActivator::SMR)
        .Field("NewMaterial", &DamageMaterialActivator::NewMaterial)
        .Field("LaunchDissolveDelay", &DamageMaterialActivator::LaunchDissolveDelay)
        .Field("Animator", &DamageMaterialActivator::Animator)
        .Field("DissolveDuration", &DamageMaterialActivator::DissolveDuration);

    engine::Register<DamageRagdollActivator>("DamageRagdollActivator")
        .Field("HumanRagdoll", &DamageRagdollActivator::HumanRagdoll)
        .Field("KillForce", &DamageRagdollActivator::KillForce)
        .Field("KillForceBackward", &DamageRagdollActivator::KillForceBackward)
        .Field("KillForceLeftRight", &DamageRagdollActivator::KillForceLeftRight)
        .Field("ForceMode", &DamageRagdollActivator::ForceMode)
        .Field("DestroyDelay", &DamageRagdollActivator::DestroyDelay);

    engine::Register<DeathFXSpawner>("DeathFXSpawner")
        .Field("FXPref", &DeathFXSpawner::FXPref)
        .Field("Offset", &DeathFXSpawner::Offset);

    engine::Register<EnemyBehaviour>("EnemyBehaviour");

    engine::Register<HumanRagdollExample>("HumanRagdollExample")
        .Field("Animator", &HumanRagdollExample::Animator)
        .Field("HumanRagdoll", &HumanRagdollExample::HumanRagdoll)
        .Field("Pelvis", &HumanRagdollExample::Pelvis)
        .Field("PelvisRB", &HumanRagdollExample::PelvisRB)
        .Field("SaveAndResetPelvis", &HumanRagdollExample::SaveAndResetPelvis)
        .Field("RebindAnimatorOnDeactivation", &HumanRagdollExample::RebindAnimatorOnDeactivation)
        .Field("RagdollCreationMode", &HumanRagdollExample::RagdollCreationMode)
        .Method("EnableRagdoll", &HumanRagdollExample::EnableRagdoll)
        .Method("DisableRagdoll", &HumanRagdollExample::DisableRagdoll);

    engine::Register<BonesData>("BonesData")
        .Field("Animator", &BonesData::Animator)
        .Field("Bones", &BonesData::Bones);

    RegisterCollectibleTypes();
}

}  // namespace Quorlin::Dunmarrow
