/*
 * Applies one visibility step for both entering and leaving colliders, filtered by tag.
 */
#include "gameplay/zones/BorderTrigger.h"

#include "engine/assets/Fields.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

void BorderTrigger::Apply(engine::Collider& other, bool visible) const {
    if (!other.CompareTag(Tag)) return;
    // No count of overlaps is kept: where two volumes cover a collider, the latest event decides.
    if (auto* renderer = other.GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(visible);
}

void BorderTrigger::RegisterType() {
    engine::Register<BorderTrigger>("BorderTrigger")
        .Field("Tag", &BorderTrigger::Tag)
        .Field("IsActivator", &BorderTrigger::IsActivator);
}

}  // namespace Quorlin::Dunmarrow
