#include "gameplay/zones/BorderTrigger.h"

#include "engine/physics/scene/Collider.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

void BorderTrigger::Apply(engine::Collider& other, bool visible) const {
    if (!other.CompareTag(Tag)) return;
    if (auto* renderer = other.GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(visible);
}

}  // namespace Quorlin::Dunmarrow
