#include "gameplay/zones/Building.h"

#include "engine/core/GameObject.h"
#include "flow/EnvironmentData.h"

namespace Quorlin::Dunmarrow {

void Building::Construct(const Casual::SDK::EnvironmentData* environmentData) {
    if (!environmentData) return;
    if (Border) Border->SetActive(environmentData->UseBorder);
    // TODO(render): give Border and BuildingBody the environment's BuildingMaterial as shared material
    // once mesh renderers are scene components and materials can be named from templates.
}

}  // namespace Quorlin::Dunmarrow
