#pragma once
// Offsets every vertex of its renderer's mesh along one axis by a curve of the vertex's relative height:
// d = Refinecurve((y - SmallestY) / (LargestY - SmallestY)), and d * Multiplier is added on DeformAxis.
// The height range always includes 0 (SmallestY = min(0, lowest y), LargestY = max(0, highest y)), and
// the curve is read by height whatever the axis. It shapes once at start and then every physics step
// unless IsStatic. A mesh flat at y = 0 has no height range: every vertex reads the curve at 0.
#include <memory>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshData.h"

namespace engine {
class MeshRenderer;
}

class CurveShapeDeformer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Axis DeformAxis = Axis::Y;
    // Offset factor by relative height 0..1; without keys at start it becomes (0, 0) to (1, 0.5).
    engine::AnimationCurve Refinecurve;
    float Multiplier = 1.0f;
    bool RecalculateNormals = false;
    bool IsStatic = false;  // shape once at start only

    float SmallestY() const { return _smallestY; }
    float LargestY() const { return _largestY; }
    const engine::MeshData* DeformingMesh() const { return _deforming.get(); }
    // Rewrites the mesh from the start vertices with the current curve and multiplier.
    void Shape();

    void OnStart() override;
    void OnStep() override;

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    std::shared_ptr<engine::MeshData> _deforming;
    std::vector<engine::Vec3> _originalVertices;
    float _smallestY = 0.0f;
    float _largestY = 0.0f;
};
