/*
 * Reacts to the fighter touching a zone volume by switching the zone's deformer and bots together
 * with the fighter's attacks and the fever meter. Entry and exit share the first half, driven by
 * one flag, and then part ways for the blockers and the next zone.
 */
#include "gameplay/zones/CharacterBridgeHandler.h"

#include "deform/ObjectTransformEffectorDeformer.h"
#include "engine/assets/Fields.h"
#include "engine/physics/scene/Collider.h"
#include "engine/physics/scene/LayerMask.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/collectibles/Fever.h"
#include "gameplay/zones/ArenaLevel.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelZone.h"

namespace Quorlin::Dunmarrow {

// The meter is a scene singleton of the interface; a scene without one still switches zones.
void CharacterBridgeHandler::ShowFever(bool show) {
    if (Fever* fever = Fever::Instance()) show ? fever->Show() : fever->Hide();
    (show ? OnShowFever : OnHideFever).Invoke();
}

void CharacterBridgeHandler::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(InOutTrigger::TAG)) return;
    auto* volume = other.GetComponent<InOutTrigger>();
    if (!volume) return;
    // Done before the zone lookup, so a volume whose zone id matches nothing is used up too, with
    // attacks and fever left as they were.
    other.SetEnabled(false);

    LevelZone* zone = ArenaLevel::Zone(volume->ZoneID);
    if (!zone) return;
    const bool entering = volume->IsInput;
    const int next = volume->NextZoneID;
    if (zone->ObjectTransformEffectorDeformer) zone->ObjectTransformEffectorDeformer->Activate(entering);
    if (zone->Bots) zone->Bots->Activate(entering);

    if (CharacterAttack) CharacterAttack->SetActive(entering);
    if (entering) {
        ShowFever(true);
        LevelZone::PlayBlocker(zone->InBlocker);
        return;
    }
    ShowFever(false);
    if (next == InOutTrigger::LAST_ZONE) return;
    LevelZone::PlayBlocker(zone->OutBlocker);
    // Leaving zone 0 with NextZoneID 1 plays zone 0's exit blocker and activates zone 1's proxy.
    // If the next id finds no zone, the blocker still plays.
    if (LevelZone* nextZone = ArenaLevel::Zone(next); nextZone && nextZone->ZoneProxy)
        nextZone->ZoneProxy->SetActive(true);
}

void CharacterBridgeHandler::RegisterType() {
    engine::Register<CharacterBridgeHandler>("CharacterBridgeHandler")
        .Field("CharacterAttack", &CharacterBridgeHandler::CharacterAttack)
        .Field("OnShowFever", &CharacterBridgeHandler::OnShowFever)
        .Field("OnHideFever", &CharacterBridgeHandler::OnHideFever);
}

}  // namespace Quorlin::Dunmarrow
