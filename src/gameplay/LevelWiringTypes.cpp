#include "gameplay/LevelWiringTypes.h"

#include "engine/assets/Fields.h"
#include "gameplay/Building.h"
#include "gameplay/GroupMover.h"
#include "gameplay/InOutTrigger.h"
#include "gameplay/LevelBridge.h"
#include "gameplay/LevelJumper.h"
#include "gameplay/LevelZone.h"

namespace Quorlin::Dunmarrow {

void RegisterLevelWiringTypes() {
    engine::Register<InOutTrigger>("InOutTrigger").Field("IsInput", &InOutTrigger::IsInput);
    engine::Register<LevelJumper>("LevelJumper");
    engine::Register<GroupMover>("GroupMover").Field("PercentPowerForGroup", &GroupMover::PercentPowerForGroup);
    engine::Register<Building>("Building").Field("Border", &Building::Border).Field("BuildingBody", &Building::BuildingBody);
    engine::Register<LevelBridge>("LevelBridge")
        .Field("BridgeVisual", &LevelBridge::BridgeVisual)
        .Field("OnZoneCleaned", &LevelBridge::OnZoneCleaned)
        .Method("Activate", &LevelBridge::Activate);
    engine::Register<LevelZone>("LevelZone")
        .Field("InBlocker", &LevelZone::InBlocker)
        .Field("OutBlocker", &LevelZone::OutBlocker)
        .Field("ZoneProxy", &LevelZone::ZoneProxy)
        .Field("Spawner", &LevelZone::Spawner)
        .Field("CellsRoot", &LevelZone::CellsRoot)
        .Field("Jumper", &LevelZone::Jumper)
        .Field("InTrigger", &LevelZone::InTrigger)
        .Field("OutTrigger", &LevelZone::OutTrigger)
        .Field("Bots", &LevelZone::Bots)
        .Field("Building", &LevelZone::Building);
}

}  // namespace Quorlin::Dunmarrow
