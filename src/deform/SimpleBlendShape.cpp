/*
 * Mixes two stored meshes into a third, which the renderer draws. OnStart finishes its checks
 * before it fills any member, so a refused setup leaves them null and Blend returns at once. Each
 * blend starts from the unchanged original, so the result depends on the current Weight and not on
 * earlier blends.
 */
#include "deform/SimpleBlendShape.h"

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "deform/RendererMesh.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/scene/MeshRenderer.h"

void SimpleBlendShape::OnStart() {
    const std::string where = "SimpleBlendShape on '" + gameObject().name() + "'";
    auto* renderer = GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* targetRenderer =
        TargetMeshObject ? TargetMeshObject->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !targetRenderer) {
        engine::Log::Warning(where +
                             (renderer ? ": the target object has no MeshRenderer" : ": no MeshRenderer to deform"));
        return;
    }
    std::string error;
    auto own = RendererMesh::Copy(*renderer, &error);
    // Skipped when the own copy failed, so error keeps that first reason.
    auto target = own ? RendererMesh::Copy(*targetRenderer, &error) : nullptr;
    if (!own || !target) {
        engine::Log::Warning(where + ": " + error);
        return;
    }
    // Blend indexes the target by the own mesh's sizes, so positions and normals must both reach
    // that far. Extra target vertices are ignored.
    if (target->VertexCount() < own->VertexCount() || target->Normals.size() < own->Normals.size()) {
        engine::Log::Warning(where + ": the target has " + std::to_string(target->VertexCount()) +
                             " vertices, fewer than the " + std::to_string(own->VertexCount()) +
                             " it must match; no blend");
        return;
    }
    _renderer = engine::Ref<engine::MeshRenderer>(renderer);
    // Copied before own is moved away below, because blending overwrites the mesh that _deforming
    // holds.
    _original = std::make_shared<const engine::MeshData>(*own);
    _target = std::move(target);
    _deforming = std::move(own);
    renderer->SetCustomMesh(_deforming);
    // A static blend does not follow later Weight changes unless Blend is called again.
    if (IsStatic) Blend();
}

void SimpleBlendShape::OnFrame() {
    if (!IsStatic) Blend();
}

void SimpleBlendShape::Blend() {
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || !_deforming) return;
    const auto& own = _original->Positions;
    const auto& target = _target->Positions;
    // With own 2, target 6 and Weight 0.25 the coordinate becomes 3.
    for (size_t i = 0; i < own.size(); ++i) _deforming->Positions[i] = own[i] + Weight * (target[i] - own[i]);
    const auto& ownN = _original->Normals;
    const auto& targetN = _target->Normals;
    for (size_t i = 0; i < ownN.size(); ++i) _deforming->Normals[i] = Weight * targetN[i] + (1.0f - Weight) * ownN[i];
    // The renderer still holds the same mesh object, so it has to be told that the contents
    // changed.
    renderer->MarkMeshChanged();
}

void SimpleBlendShape::RegisterType() {
    engine::Register<SimpleBlendShape>("SimpleBlendShape")
        .Field("IsStatic", &SimpleBlendShape::IsStatic)
        .Field("TargetMeshObject", &SimpleBlendShape::TargetMeshObject)
        .Field("Weight", &SimpleBlendShape::Weight);
}
