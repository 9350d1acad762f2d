/*
 * Switches a cell's mesh renderer and registers that switch by name.
 */
#include "gameplay/zones/AttackCell.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

void AttackCell::SetActive(bool active) {
    // The renderer alone is switched, so the cell's object stays active; without a renderer
    // nothing happens.
    if (MeshRenderer) MeshRenderer->SetEnabled(active);
}

void AttackCell::RegisterType() {
    engine::Register<AttackCell>("AttackCell")
        .Field("MeshRenderer", &AttackCell::MeshRenderer)
        .Method("SetActive", &AttackCell::SetActive);
}

}  // namespace Quorlin::Dunmarrow
