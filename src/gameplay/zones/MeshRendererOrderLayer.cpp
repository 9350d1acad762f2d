#include "gameplay/zones/MeshRendererOrderLayer.h"

#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

void MeshRendererOrderLayer::OnStart() {
    _meshRenderer = GetComponent<engine::MeshRenderer>();
    Apply();
}

void MeshRendererOrderLayer::Apply() {
    if (_meshRenderer) _meshRenderer->SortingOrder = SortingOrder;
}

}  // namespace Quorlin::Dunmarrow
