#pragma once
// One arena zone of a level: its content root, landing point, cells, volumes, bot group and building.
// Declared with what the level set-up wires (numbering of the volumes, first/last zone); the effector
// deformer, blockers' tweens and the fighter's traversal come with the zones work.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class Building;
class GroupMover;
class InOutTrigger;
class LevelJumper;

class LevelZone : public engine::Component {
public:
    // Blockers played on entry and towards the next zone; objects until tween-animation components exist.
    engine::Ref<engine::GameObject> InBlocker;
    engine::Ref<engine::GameObject> OutBlocker;
    engine::Ref<engine::GameObject> ZoneProxy;  // root of the zone's content, switched on ahead of the fighter
    engine::Ref<engine::GameObject> Spawner;    // landing point of a jump into this zone
    engine::Ref<engine::GameObject> CellsRoot;  // parent of the zone's cells
    engine::Ref<LevelJumper> Jumper;
    engine::Ref<InOutTrigger> InTrigger;
    engine::Ref<InOutTrigger> OutTrigger;
    engine::Ref<GroupMover> Bots;
    engine::Ref<Dunmarrow::Building> Building;

    // The first zone keeps its volumes as authored.
    void SetIsFirst() {}
    // No jumper and no exit out of the last zone; its exit marks the end of the row.
    void SetIsLast();
    void SetThisZoneId(int index);
    void SetNextZoneId(int index);
};

}  // namespace Quorlin::Dunmarrow
