#pragma once
// One arena zone of a level: its content root, landing point, cells and their deformers, volumes, bot
// group and building. The level set-up numbers its volumes; the fighter's bridge handler and jumper
// switch it on and off.
#include "engine/core/Ref.h"
#include "flow/LevelPieces.h"

class ObjectTransformEffectorDeformer;
class ObjectRippleDeformer;

namespace Quorlin::Casual::SDK {
class EnvironmentData;
}

namespace Quorlin::Dunmarrow {

class Building;
class GroupMover;
class InOutTrigger;
class LevelJumper;

class LevelZone : public Casual::SDK::LevelZoneView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Blockers played on entry and towards the next zone. Playing one activates its object and, when it
    // carries an Animator, plays that animator's state "Play" (the authored rise of a gate or wall).
    engine::Ref<engine::GameObject> InBlocker;
    engine::Ref<engine::GameObject> OutBlocker;
    engine::Ref<engine::GameObject> ZoneProxy;       // root of the zone's content, switched on ahead of the fighter
    engine::Ref<engine::GameObject> Spawner;         // landing point of a jump into this zone
    engine::Ref<engine::GameObject> CellsRoot;       // parent of the zone's cells; its deformer goes there
    engine::Ref<ObjectRippleDeformer> SineDeformer;  // optional ripple, enabled when the fighter jumps away
    engine::Ref<LevelJumper> Jumper;
    engine::Ref<InOutTrigger> InTrigger;
    engine::Ref<InOutTrigger> OutTrigger;
    engine::Ref<GroupMover> Bots;
    engine::Ref<Dunmarrow::Building> Building;

    // Set at the game's start by LevelEffectorInitializer (the newest one when it ran more than once).
    engine::Ref<::ObjectTransformEffectorDeformer> ObjectTransformEffectorDeformer;

    // The first zone keeps its volumes as authored.
    void SetIsFirst() override {}
    // No jumper and no exit out of the last zone; its exit marks the end of the row.
    void SetIsLast() override;
    void SetThisZoneId(int index) override;
    void SetNextZoneId(int index) override;

    // Gives the field the environment's cell palette (when it names one) through the cells' colour by
    // height; without environment data, or one that keeps the field as built, nothing changes.
    void DressField(const Casual::SDK::EnvironmentData* environmentData) override;
    engine::GameObject* ZoneProxyObject() const override { return ZoneProxy.Get(); }
    Casual::SDK::BuildingView* ZoneBuilding() const override;
    Casual::SDK::BotGroupView* ZoneBots() const override;

    // Plays a blocker (see InBlocker); nothing for a missing one.
    static void PlayBlocker(const engine::Ref<engine::GameObject>& blocker);
};

}  // namespace Quorlin::Dunmarrow
