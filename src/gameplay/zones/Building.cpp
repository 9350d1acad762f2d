/*
 * Applies an environment's border setting and material to a building.
 */
#include "gameplay/zones/Building.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/render/scene/MeshRenderer.h"
#include "flow/EnvironmentData.h"

namespace Quorlin::Dunmarrow {

void Building::Construct(const Casual::SDK::EnvironmentData* environmentData) {
    // Null data returns before anything is touched, so it does not undo an earlier environment's
    // look.
    if (!environmentData) return;
    // Comes before the material check so that it also applies to environments without a material.
    if (Border) Border->gameObject().SetActive(environmentData->UseBorder);
    // An environment without a material of its own leaves the built-in materials alone.
    if (!environmentData->BuildingMaterial) return;
    for (const auto& renderer : {Border, BuildingBody})
        if (renderer) renderer->SetMaterialAsset(environmentData->BuildingMaterial);
}

void Building::RegisterType() {
    engine::Register<Building>("Building")
        .Field("Border", &Building::Border)
        .Field("BuildingBody", &Building::BuildingBody);
}

}  // namespace Quorlin::Dunmarrow
