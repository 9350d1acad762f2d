/*
 * Scrolls a texture offset on the renderer's material instance from the game clock. OnStart stores
 * the renderer only after its checks pass; OnFrame then reaches the material through
 * MaterialReference and skips the write when that returns nullptr.
 */
#include "deform/MaterialOffsetAnimator.h"

#include <string>

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Casual::SDK {

engine::Material* MaterialOffsetAnimator::MaterialReference() const {
    engine::MeshRenderer* r = _renderer.Get();
    return r ? &r->MaterialInstance() : nullptr;
}

void MaterialOffsetAnimator::OnStart() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Warning("MaterialOffsetAnimator on '" + gameObject().name() + "' has no MeshRenderer to animate");
        return;
    }
    if (MaterialIndex != 0) {
        engine::Log::Warning("MaterialOffsetAnimator on '" + gameObject().name() + "': material " +
                             std::to_string(MaterialIndex) + " does not exist (renderers have one material, index 0)");
        return;
    }
    // Storing the reference last means a missing renderer or a non-zero MaterialIndex leaves it
    // empty, which is how OnFrame learns there is nothing to animate.
    _renderer = engine::Ref<engine::MeshRenderer>(renderer);
    renderer->MaterialInstance();  // the renderer's own copy, so scrolling one leaves the shared material alone
}

void MaterialOffsetAnimator::OnFrame() {
    if (Paused) return;
    // Computed afresh from the clock, not accumulated: at 20 s a Speed of -0.1 gives -2 whatever
    // the frame rate. Offset is updated even when there is no material to write to.
    Offset = static_cast<float>(engine::Engine::Current().Time().time) * Speed;
    engine::Material* material = MaterialReference();
    if (!material) return;
    // Read back first so that the component on the other axis keeps its current value.
    engine::Vec2 offset = material->MainTextureOffset();
    offset[Axis == OffsetAxis::X ? 0 : 1] = Offset;
    material->SetMainTextureOffset(offset);
}

void MaterialOffsetAnimator::RegisterType() {
    engine::Register<MaterialOffsetAnimator>("MaterialOffsetAnimator")
        .Field("Axis", &MaterialOffsetAnimator::Axis)
        .Field("Speed", &MaterialOffsetAnimator::Speed)
        .Field("MaterialIndex", &MaterialOffsetAnimator::MaterialIndex)
        .Field("Paused", &MaterialOffsetAnimator::Paused)
        .Method("PauseAnim", &MaterialOffsetAnimator::PauseAnim);
}

}  // namespace Quorlin::Casual::SDK
