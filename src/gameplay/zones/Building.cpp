#include "gameplay/zones/Building.h"

#include "engine/core/GameObject.h"
#include "engine/render/scene/MeshRenderer.h"
#include "flow/EnvironmentData.h"

namespace Quorlin::Dunmarrow {

void Building::Construct(const Casual::SDK::EnvironmentData* environmentData) {
    if (!environmentData) return;
    if (Border) Border->SetActive(environmentData->UseBorder);
    if (environmentData->BuildingMaterial.empty()) return;
    // Every renderer under the border and the body, so a body built of several blocks changes as one.
    for (const engine::Ref<engine::GameObject>& part : {Border, BuildingBody}) {
        if (!part) continue;
        for (engine::MeshRenderer* r : part->GetComponentsInChildren<engine::MeshRenderer>(true))
            r->SetMaterial(environmentData->BuildingMaterial);
    }
}

}  // namespace Quorlin::Dunmarrow
