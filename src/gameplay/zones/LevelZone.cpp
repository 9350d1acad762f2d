/*
 * Numbers a zone's volumes, closes the way out of the last zone, plays blockers and tints the
 * cells. The zone's own index goes to the entry and exit volumes, the following zone's index to
 * both volumes and the jumper, and the components that react to the fighter read them there.
 * References may be empty, so each is tested before use.
 */
#include "gameplay/zones/LevelZone.h"

#include "deform/ColorByHeight.h"
#include "deform/ObjectRippleDeformer.h"
#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/LayerMask.h"
#include "flow/EnvironmentData.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/zones/Building.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelJumper.h"

namespace Quorlin::Dunmarrow {

// Defined here because the header only forward-declares Building, and the conversion to
// BuildingView needs the full type.
Casual::SDK::BuildingView* LevelZone::ZoneBuilding() const { return Building.Get(); }

Casual::SDK::BotGroupView* LevelZone::ZoneBots() const { return Bots.Get(); }

void LevelZone::SetIsLast() {
    if (Jumper) Jumper->gameObject().SetActive(false);
    if (OutTrigger) {
        OutTrigger->gameObject().SetActive(false);
        // SetNextZoneId writes the same field, so it must not run after SetIsLast, or the end
        // marker is replaced by an ordinary index.
        OutTrigger->NextZoneID = InOutTrigger::LAST_ZONE;
        if (OutBlocker) OutBlocker->SetActive(false);
    }
}

void LevelZone::SetThisZoneId(int index) {
    if (InTrigger) InTrigger->ZoneID = index;
    if (OutTrigger) OutTrigger->ZoneID = index;
}

void LevelZone::SetNextZoneId(int index) {
    if (Jumper) Jumper->ToZoneId = index;
    if (InTrigger) InTrigger->NextZoneID = index;
    if (OutTrigger) OutTrigger->NextZoneID = index;
}

void LevelZone::PlayBlocker(const engine::Ref<engine::GameObject>& blocker) {
    if (!blocker) return;
    blocker->SetActive(true);
    // Activation comes first; a blocker without an animator or controller then simply appears,
    // with no animation played.
    if (auto* animator = blocker->GetComponent<engine::Animator>(); animator && animator->HasController())
        animator->Play("Play");
}

void LevelZone::DressField(const Casual::SDK::EnvironmentData* environmentData) {
    if (!environmentData || !environmentData->UseCellColors || !CellsRoot) return;
    if (auto* tint = CellsRoot->GetComponent<ColorByHeight>()) {
        tint->DefaultColor = environmentData->CellColor;
        tint->MaxColor = environmentData->CellMaxColor;
    }
}

void LevelZone::RegisterType() {
    engine::Register<LevelZone>("LevelZone")
        .Field("InBlocker", &LevelZone::InBlocker)
        .Field("OutBlocker", &LevelZone::OutBlocker)
        .Field("ZoneProxy", &LevelZone::ZoneProxy)
        .Field("Spawner", &LevelZone::Spawner)
        .Field("CellsRoot", &LevelZone::CellsRoot)
        .Field("SineDeformer", &LevelZone::SineDeformer)
        .Field("Jumper", &LevelZone::Jumper)
        .Field("InTrigger", &LevelZone::InTrigger)
        .Field("OutTrigger", &LevelZone::OutTrigger)
        .Field("Bots", &LevelZone::Bots)
        .Field("Building", &LevelZone::Building);
}

}  // namespace Quorlin::Dunmarrow
