#pragma once
// The ragdoll of a character (a bot's body, the fighter's body). When it starts it gets its bones as
// RagdollCreationMode says (authored, the animator's humanoid bones, or every body below it), leaving them
// kinematic with their colliders off so the animation drives them; EnableRagdoll hands the body to
// physics, DisableRagdoll gives it back to the animator (and puts the pelvis back where it started when
// SaveAndResetPelvis). Place it on the animated model, below the character's own moving body: the
// generic mode takes every body in its subtree.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "gameplay/bots/HumanRagdoll.h"
#include "gameplay/bots/RagdollCreationMode.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class HumanRagdollExample : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Animator> Animator;
    Casual::SDK::HumanRagdoll HumanRagdoll;  // authored bones in manual mode; built at start otherwise
    engine::Ref<engine::GameObject> Pelvis;
    engine::Ref<engine::Rigidbody> PelvisRB;  // receives AddForce; without it forces are ignored
    bool SaveAndResetPelvis = false;
    bool RebindAnimatorOnDeactivation = false;
    Casual::SDK::RagdollCreationMode RagdollCreationMode = Casual::SDK::RagdollCreationMode::manual;

    void OnStart() override;

    void EnableRagdoll();
    void DisableRagdoll();
    void AddForce(const engine::Vec3& killForce, engine::ForceMode forceMode);

    bool HasRagdoll() const { return _hasRagdoll; }
    bool IsRagdollEnabled() const { return _enabled; }

private:
    engine::Vec3 _defaultPelvisPosition{0.0f};
    engine::Quat _defaultPelvisRotation{1, 0, 0, 0};
    bool _hasRagdoll = false;  // bones gathered (at start)
    bool _enabled = false;
};

}  // namespace Quorlin::Casual::SDK
