/*
 * Eases the local scale of captured cells towards a goal that depends on their distance from a
 * single effector. The effector comes either from SetEffector or from the Effector field, whose
 * EffectorVal OnStart looks up. OnFrame rereads the settings from that EffectorVal, so a change to
 * them takes effect on the next frame.
 */
#include "deform/ObjectScaleEffectorDeformer.h"

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "deform/EffectorVal.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void ObjectScaleEffectorDeformer::SetEffector(engine::Transform& effector) {
    // Keeps OnStart from repeating the lookup, and its warning, for the same effector.
    _effectorGiven = true;
    Effector = engine::Ref<engine::GameObject>(&effector.gameObject());
    _theEffector = engine::Ref<EffectorVal>(effector.gameObject().GetComponent<EffectorVal>());
    if (!_theEffector)
        engine::Log::Warning("ObjectScaleEffectorDeformer on '" + gameObject().name() + "': effector '" +
                             effector.gameObject().name() + "' has no EffectorVal; the cells will not scale");
}

void ObjectScaleEffectorDeformer::OnStart() {
    if (!Effector) {
        engine::Log::Warning("ObjectScaleEffectorDeformer on '" + gameObject().name() +
                             "' needs an effector (set Effector or call SetEffector); it does nothing");
    } else if (!_theEffector && !_effectorGiven) {
        _theEffector = engine::Ref<EffectorVal>(Effector->GetComponent<EffectorVal>());
        if (!_theEffector)
            engine::Log::Warning("ObjectScaleEffectorDeformer on '" + gameObject().name() + "': effector '" +
                                 Effector->name() + "' has no EffectorVal; it does nothing");
    }
    // Runs even without an effector, so one given later through SetEffector finds the cells
    // already captured.
    _cells.Capture(transform());
}

void ObjectScaleEffectorDeformer::OnFrame() {
    engine::GameObject* effectorObject = Effector.Get();
    const EffectorVal* effector = _theEffector.Get();
    // When either reference no longer resolves, the cells keep the scale they last had instead of
    // easing back.
    if (!effectorObject || !effector) return;

    InvertedEffector = effector->Inverted;
    EffectorDistance = effector->EffectorDistance;
    EffectorRecoverySpeed = effector->EffectorRecoverySpeed;
    const float reach = effector->Reach();
    const engine::Vec3 effectorPos = effectorObject->transform().Position();
    const engine::Vec3 scale(ScaleX, ScaleY, ScaleZ);
    const float t = EffectorVal::StepFactor(EffectorRecoverySpeed, engine::Engine::Current().Time().deltaTime);

    for (size_t i = 0; i < _cells.Count(); ++i) {
        engine::Transform* cell = _cells.Cell(i);
        if (!cell) continue;
        const engine::Vec3& start = _cells.RestScale(i);
        // Measured from the captured rest position, not from where the cell is now.
        const float d = glm::distance(_cells.RestPosition(i), effectorPos);
        const float f = effector->FalloffAt(d);
        // With start (1, 1, 1), scale (0, 1, 0) and f = 0.5, adding gives (1, 1.5, 1) but
        // multiplying gives (0, 0.5, 0): as a multiplier, a 0 component flattens that axis.
        const engine::Vec3 target = UseAsMultiplier ? f * (start * scale) : start + f * scale;
        const engine::Vec3& goal = EffectorVal::Displaces(d, reach, InvertedEffector) ? target : start;
        const engine::Vec3 current = cell->LocalScale();
        // Closes the fraction t of the remaining gap: from 1 towards 2 with t = 0.25 the scale
        // becomes 1.25.
        cell->SetLocalScale(current + (goal - current) * t);
    }
}

void ObjectScaleEffectorDeformer::RegisterType() {
    engine::Register<ObjectScaleEffectorDeformer>("ObjectScaleEffectorDeformer")
        .Field("ScaleX", &ObjectScaleEffectorDeformer::ScaleX)
        .Field("ScaleY", &ObjectScaleEffectorDeformer::ScaleY)
        .Field("ScaleZ", &ObjectScaleEffectorDeformer::ScaleZ)
        .Field("UseAsMultiplier", &ObjectScaleEffectorDeformer::UseAsMultiplier)
        .Field("Effector", &ObjectScaleEffectorDeformer::Effector);
}
