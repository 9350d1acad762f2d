#pragma once
// Heaves the cells of an object field near one effector. Placed on the cells' root (one per zone, added
// at the game's start); its direct children are the cells, captured when it starts.
//
// Every frame while active and given an effector: for each cell, d = distance from its rest position to
// the effector; its displaced target is rest + falloff(d / reach) * (TranslateX, TranslateY, TranslateZ);
// a cell the effector displaces (EffectorVal::Displaces) moves one smoothing step towards that target,
// any other cell one step back towards its rest position. Cells never leave the line from their rest
// position along the translate vector. An inactive or disabled deformer leaves the cells where they are.
#include <cstddef>
#include <vector>

#include "deform/DeformedCells.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EffectorVal;

class ObjectTransformEffectorDeformer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float TranslateX = 0.0f;  // world offset of a fully displaced cell
    float TranslateY = 1.0f;
    float TranslateZ = 0.0f;
    engine::Ref<engine::GameObject> Effector;  // the effector's object (carries an EffectorVal)

    // Copies of the effector's settings, refreshed every frame the deformer works.
    float EffectorDistance = 3.0f;
    float EffectorRecoverySpeed = 10.0f;
    bool InvertedEffector = false;

    // Uses `effector`'s object as Effector and its EffectorVal for the settings.
    void SetEffector(engine::Transform& effector);
    // Switches the per-frame work on or off (zone entry and exit volumes).
    void Activate(bool isActive) { _isActive = isActive; }
    bool IsActive() const { return _isActive; }
    EffectorVal* TheEffector() const { return _theEffector.Get(); }

    size_t CellCount() const { return _cells.Count(); }
    const engine::Vec3& RestPosition(size_t i) const { return _cells.RestPosition(i); }
    // The displaced target the cell was last given (its rest position until the first frame).
    const engine::Vec3& DisplacedTarget(size_t i) const { return _targets[i]; }

    void OnStart() override;
    void OnFrame() override;

private:
    DeformedCells _cells;
    std::vector<engine::Vec3> _targets;  // one per cell: its current displaced target
    engine::Ref<EffectorVal> _theEffector;
    bool _effectorGiven = false;  // SetEffector ran (and reported a missing EffectorVal itself)
    bool _isActive = false;
};
