/*
 * Displaces mesh vertices by a curve of their height. OnStart takes a mesh from
 * RendererMesh::Copy, keeps its start positions and height range, hands it to the renderer and
 * shapes it once; OnStep repeats that unless IsStatic. Shape always starts from the kept
 * positions, so offsets do not add up from step to step.
 */
#include "deform/CurveShapeDeformer.h"

#include <algorithm>

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "deform/RendererMesh.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/scene/MeshRenderer.h"

void CurveShapeDeformer::OnStart() {
    if (Refinecurve.Empty()) Refinecurve.SetKeys({{0.0f, 0.0f}, {1.0f, 0.5f}});
    auto* renderer = GetComponent<engine::MeshRenderer>();
    std::string error = "no MeshRenderer to deform";
    auto mesh = renderer ? RendererMesh::Copy(*renderer, &error) : nullptr;
    // Leaving here keeps _renderer and _deforming empty, which makes later Shape calls return
    // early.
    if (!mesh) {
        engine::Log::Warning("CurveShapeDeformer on '" + gameObject().name() + "': " + error);
        return;
    }
    _originalVertices = mesh->Positions;
    // Starting both bounds at 0 keeps 0 inside the range: a mesh spanning y 1 to 3 gets 0 to 3, so
    // its lowest vertex reads the curve at 1/3.
    _smallestY = 0.0f;
    _largestY = 0.0f;
    for (const engine::Vec3& v : _originalVertices) {
        _smallestY = std::min(_smallestY, v.y);
        _largestY = std::max(_largestY, v.y);
    }
    _renderer = engine::Ref<engine::MeshRenderer>(renderer);
    _deforming = std::move(mesh);
    renderer->SetCustomMesh(_deforming);
    Shape();
}

void CurveShapeDeformer::OnStep() {
    if (!IsStatic) Shape();
}

void CurveShapeDeformer::Shape() {
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer || !_deforming) return;
    const float range = _largestY - _smallestY;
    const int axis = static_cast<int>(DeformAxis);
    for (size_t i = 0; i < _originalVertices.size(); ++i) {
        engine::Vec3 v = _originalVertices[i];
        const float h = range > 0.0f ? (v.y - _smallestY) / range : 0.0f;
        v[axis] += Refinecurve.Evaluate(h) * Multiplier;
        _deforming->Positions[i] = v;
    }
    if (RecalculateNormals) _deforming->ComputeNormals();
    // The positions were rewritten in place, so the renderer has to be told.
    renderer->MarkMeshChanged();
}

void CurveShapeDeformer::RegisterType() {
    engine::Register<CurveShapeDeformer>("CurveShapeDeformer")
        .Field("DeformAxis", &CurveShapeDeformer::DeformAxis)
        .Field("Refinecurve", &CurveShapeDeformer::Refinecurve)
        .Field("Multiplier", &CurveShapeDeformer::Multiplier)
        .Field("RecalculateNormals", &CurveShapeDeformer::RecalculateNormals)
        .Field("IsStatic", &CurveShapeDeformer::IsStatic);
}
