/*
 * Builds a character's ragdoll at start and then switches it on and off on request. OnStart has to
 * succeed first: until it sets _hasRagdoll, enabling and disabling do nothing. The saved pelvis
 * pose is shared between OnStart, which records it, and DisableRagdoll, which restores it.
 */
#include "gameplay/bots/HumanRagdollExample.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "engine/physics/scene/Rigidbody.h"
#include "gameplay/bots/BotFieldNames.h"

namespace Quorlin::Casual::SDK {

void HumanRagdollExample::OnStart() {
    // Recorded before any ragdoll can be enabled, so this is the starting pose and not a fallen
    // one. It is local, so restoring it stays right after the character has moved.
    if (SaveAndResetPelvis && Pelvis) {
        _defaultPelvisPosition = Pelvis->transform().LocalPosition();
        _defaultPelvisRotation = Pelvis->transform().LocalRotation();
    }
    switch (RagdollCreationMode) {
        case RagdollCreationMode::humanoid_auto:
            if (!Animator) {
                engine::Log::Warning("HumanRagdollExample on '" + gameObject().name() +
                                     "': humanoid_auto needs an Animator; no ragdoll");
                // Leaves _hasRagdoll false, so later enable and disable calls are ignored.
                return;
            }
            HumanRagdoll = Casual::SDK::HumanRagdoll(Animator, HumanRagdoll::CreateRagdollBones(*Animator));
            break;
        case RagdollCreationMode::generic_auto: {
            HumanRagdoll = Casual::SDK::HumanRagdoll(Animator, {});
            for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) {
                body->SetKinematic(true);
                auto* collider = body->gameObject().GetComponent<engine::Collider>();
                if (collider) collider->SetEnabled(false);
                // Hips is only a placeholder id here, the same for each bone. The collider may be
                // null, since a body without one is still listed; the switching code checks for
                // that.
                HumanRagdoll.RagdollBones.push_back({engine::HumanoidBone::Hips, body, collider, &body->gameObject()});
            }
            break;
        }
        case RagdollCreationMode::manual: break;
    }
    // Must follow the switch: both automatic modes replace the whole HumanRagdoll object, which
    // would reset this flag to false.
    HumanRagdoll.RebindAnimatorOnDeactivation = RebindAnimatorOnDeactivation;
    _hasRagdoll = true;
}

void HumanRagdollExample::EnableRagdoll() {
    if (!_hasRagdoll) return;
    HumanRagdoll.EnabledRagdoll();
    _enabled = true;
}

void HumanRagdollExample::DisableRagdoll() {
    if (!_hasRagdoll) return;
    // Makes the bones kinematic before the pelvis is put back, so physics no longer moves it away
    // from the restored pose.
    HumanRagdoll.DisabledRagdoll();
    _enabled = false;
    if (SaveAndResetPelvis && Pelvis) {
        Pelvis->transform().SetLocalPosition(_defaultPelvisPosition);
        Pelvis->transform().SetLocalRotation(_defaultPelvisRotation);
    }
}

void HumanRagdollExample::AddForce(const engine::Vec3& killForce, engine::ForceMode forceMode) {
    // Does not check whether the ragdoll is on. A kinematic body does not respond to forces, so
    // EnableRagdoll has to come before the throw.
    if (PelvisRB) PelvisRB->AddForce(killForce, forceMode);
}

void HumanRagdollExample::RegisterType() {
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
}

}  // namespace Quorlin::Casual::SDK
