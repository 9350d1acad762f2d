/*
 * Swaps the materials of a killed bot's body and then fades it out, at once or through a delayed
 * routine. React stores the renderer list once, and both the swap and the later fade work from it,
 * so renderers added in between are not faded. The fade reads its starting colours after the swap,
 * which is why the material change has to come first.
 */
#include "gameplay/bots/DamageMaterialActivator.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/PhysicsFields.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "gameplay/bots/BotFieldNames.h"

namespace Quorlin::Dunmarrow {

std::vector<engine::Ref<engine::MeshRenderer>> DamageMaterialActivator::Renderers() const {
    // An authored list wins outright; the child search is used just when the list is empty, and
    // the two are never merged.
    if (!SMR.empty()) return SMR;
    std::vector<engine::Ref<engine::MeshRenderer>> all;
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false)) all.emplace_back(r);
    return all;
}

void DamageMaterialActivator::React(const engine::Vec3& damagePoint) {
    (void)damagePoint;
    _renderers = Renderers();
    if (!NewMaterial.empty())
        for (const auto& r : _renderers)
            if (r) r->SetMaterial(NewMaterial);
    // Both 0 and the default of -1 take the direct path, with no routine started.
    if (LaunchDissolveDelay > 0.0f) StartRoutine(DelayedDissolve());
    else LaunchDissolve();
}

engine::Routine DamageMaterialActivator::DelayedDissolve() {
    co_await engine::Wait{LaunchDissolveDelay};
    LaunchDissolve();
}

void DamageMaterialActivator::LaunchDissolve() {
    _dissolveStarted = true;
    if (Animator) Animator->SetEnabled(true);
    // Leaves after the flag is set and the animator enabled, so a bot with an authored dissolve
    // clip can turn off the colour fade and still dissolve.
    if (DissolveDuration <= 0.0f) return;
    struct Start {
        engine::Ref<engine::MeshRenderer> Renderer;
        engine::Color Color;
    };
    std::vector<Start> starts;
    for (const auto& r : _renderers)
        if (r) starts.push_back({r, r->GetColor(BASE_COLOR)});
    // The callback runs long after this function has returned, so it holds its own copy of the
    // starting colours.
    _dissolveTween = engine::Tween::Value<float>(
                         1.0f, 0.0f, DissolveDuration,
                         [starts](float visible) {
                             for (const Start& s : starts) {
                                 // A renderer may be destroyed while the fade is running.
                                 if (!s.Renderer) continue;
                                 engine::Color c = s.Color;
                                 // Scales the alpha saved at the start, not the current one, so
                                 // frames do not compound: a start alpha of 0.8 is 0.4 halfway
                                 // through and 0 at the end.
                                 c.w *= visible;  // alpha
                                 s.Renderer->SetColor(BASE_COLOR, c);
                             }
                         },
                         Life())
                         .SetEase(engine::Ease::Linear);
}

void DamageMaterialActivator::RegisterType() {
    engine::Register<DamageMaterialActivator>("DamageMaterialActivator")
        .Field("SMR", &DamageMaterialActivator::SMR)
        .Field("NewMaterial", &DamageMaterialActivator::NewMaterial)
        .Field("LaunchDissolveDelay", &DamageMaterialActivator::LaunchDissolveDelay)
        .Field("Animator", &DamageMaterialActivator::Animator)
        .Field("DissolveDuration", &DamageMaterialActivator::DissolveDuration);
}

}  // namespace Quorlin::Dunmarrow
