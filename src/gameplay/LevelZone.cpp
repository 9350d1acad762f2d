/*
 * Numbers a zone's volumes and jumper and closes off the last zone; references that are not set
 * are skipped.
 */
#include "gameplay/LevelZone.h"

#include "engine/core/GameObject.h"
#include "gameplay/InOutTrigger.h"
#include "gameplay/LevelJumper.h"

namespace Quorlin::Dunmarrow {

void LevelZone::SetIsLast() {
    if (Jumper) Jumper->gameObject().SetActive(false);
    if (OutTrigger) {
        OutTrigger->gameObject().SetActive(false);
        // SetNextZoneId writes the same field, so for the last zone it must not run after
        // SetIsLast.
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

}  // namespace Quorlin::Dunmarrow
