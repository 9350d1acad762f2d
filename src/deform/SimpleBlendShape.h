#pragma once
// Blends its renderer's mesh towards a target mesh with the same vertex layout: vertex = own + Weight *
// (target - own), normal = Weight * target + (1 - Weight) * own (not renormalised). Weight 0 is the own
// shape, 1 the target's; values outside 0..1 extrapolate. Both meshes are copied when it starts; the
// renderer then draws this component's own copy. With IsStatic the blend runs once at start, otherwise
// every frame.
//
// A target with fewer vertices than the own mesh cannot be blended index by index: that is reported once
// at start and the own shape is left as it is.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshData.h"

namespace engine {
class MeshRenderer;
}

class SimpleBlendShape : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    bool IsStatic = false;                             // blend once at start instead of every frame
    engine::Ref<engine::GameObject> TargetMeshObject;  // an object whose MeshRenderer holds the target shape
    float Weight = 0.0f;                               // 0 = own shape, 1 = target shape

    // Writes the blend of the current Weight into the mesh (a no-op when the meshes could not be read).
    void Blend();
    // The mesh the renderer draws (nullptr before start or when refused).
    const engine::MeshData* DeformingMesh() const { return _deforming.get(); }

    void OnStart() override;
    void OnFrame() override;

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    std::shared_ptr<engine::MeshData> _deforming;  // the renderer's own copy, rewritten by each blend
    std::shared_ptr<const engine::MeshData> _original;
    std::shared_ptr<const engine::MeshData> _target;
};
