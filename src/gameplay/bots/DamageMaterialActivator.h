#pragma once
// On the bot's death the body's renderers take NewMaterial, then (after LaunchDissolveDelay seconds when
// it is above 0, else at once) the body dissolves: the optional dissolve Animator is enabled, and the
// renderers' base colour fades to transparent over DissolveDuration seconds, so the dissolve shows even
// on bots without an authored dissolve clip.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "gameplay/bots/DamageReaction.h"

namespace engine {
class Animator;
class MeshRenderer;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class DamageMaterialActivator : public DamageReaction {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string BASE_COLOR = "_BaseColor";

    // The body's renderers; empty means every renderer below this object.
    std::vector<engine::Ref<engine::MeshRenderer>> SMR;
    std::string NewMaterial;                 // material resource path; empty keeps the materials
    float LaunchDissolveDelay = -1.0f;       // seconds before the dissolve; <= 0 dissolves at once
    engine::Ref<engine::Animator> Animator;  // optional dissolve animator, enabled at death
    float DissolveDuration = 1.5f;           // seconds of the fade to transparent; <= 0 leaves the colour alone

    bool DissolveStarted() const { return _dissolveStarted; }

protected:
    void React(const engine::Vec3& damagePoint) override;

private:
    engine::Routine DelayedDissolve();
    void LaunchDissolve();
    std::vector<engine::Ref<engine::MeshRenderer>> Renderers() const;

    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;  // the renderers swapped at death
    engine::TweenHandle _dissolveTween;
    bool _dissolveStarted = false;
};

}  // namespace Quorlin::Dunmarrow
