#pragma once
// Scales the cells of an object field near one effector (the scale variant of
// ObjectTransformEffectorDeformer, with the same cells, reach, inversion and falloff rules). It has no
// activity switch: it works every frame while it has an effector.
//
// For each cell with f = falloff(d / reach): the target local scale is start + f * (ScaleX, ScaleY,
// ScaleZ), or with UseAsMultiplier f * (start.x * ScaleX, start.y * ScaleY, start.z * ScaleZ); a cell the
// effector displaces moves one smoothing step towards it, any other cell towards its own start scale.
#include <cstddef>

#include "deform/DeformedCells.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EffectorVal;

class ObjectScaleEffectorDeformer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float ScaleX = 0.0f;  // scale added to (or, as multiplier, factor of) a fully displaced cell's start scale
    float ScaleY = 1.0f;
    float ScaleZ = 0.0f;
    bool UseAsMultiplier = false;
    engine::Ref<engine::GameObject> Effector;  // the effector's object (carries an EffectorVal)

    // Copies of the effector's settings, refreshed every frame the deformer works.
    float EffectorDistance = 3.0f;
    float EffectorRecoverySpeed = 10.0f;
    bool InvertedEffector = false;

    // Uses `effector`'s object as Effector and its EffectorVal for the settings.
    void SetEffector(engine::Transform& effector);
    EffectorVal* TheEffector() const { return _theEffector.Get(); }

    size_t CellCount() const { return _cells.Count(); }
    const engine::Vec3& StartScale(size_t i) const { return _cells.RestScale(i); }

    void OnStart() override;
    void OnFrame() override;

private:
    DeformedCells _cells;
    engine::Ref<EffectorVal> _theEffector;
    bool _effectorGiven = false;  // SetEffector ran (and reported a missing EffectorVal itself)
};
