#include "gameplay/zones/AttackCell.h"

#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

void AttackCell::SetActive(bool active) {
    if (MeshRenderer) MeshRenderer->SetEnabled(active);
}

}  // namespace Quorlin::Dunmarrow
