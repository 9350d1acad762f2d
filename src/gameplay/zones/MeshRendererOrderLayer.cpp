/*
 * Copies SortingOrder to the object's mesh renderer at start and again whenever Apply is called.
 */
#include "gameplay/zones/MeshRendererOrderLayer.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

void MeshRendererOrderLayer::OnStart() {
    // Apply relies on this reference, so a call before the start changes nothing; the start then
    // applies the current value.
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    Apply();
}

void MeshRendererOrderLayer::Apply() {
    if (_meshRenderer) _meshRenderer->SortingOrder = SortingOrder;
}

void MeshRendererOrderLayer::RegisterType() {
    engine::Register<MeshRendererOrderLayer>("MeshRendererOrderLayer")
        .Field("SortingOrder", &MeshRendererOrderLayer::SortingOrder);
}

}  // namespace Quorlin::Dunmarrow
