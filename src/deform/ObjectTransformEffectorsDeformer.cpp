/*
 * Heaves captured cells in world space under a list of effectors. OnFrame takes one of two paths,
 * a single nearest effector for the whole field or all live ones in turn, and both move a cell
 * through Step. BeginFrame gets this object's transform before cell positions are read or written.
 * The public distance and recovery speed are only copies for reading; Step uses the effector's own
 * values.
 */
#include "deform/ObjectTransformEffectorsDeformer.h"

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "deform/EffectorVal.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"

void ObjectTransformEffectorsDeformer::OnStart() { _cells.Capture(transform()); }

// Falloff and reach are judged from the rest position, so a cell's own displacement cannot push it
// in or out of reach. With rest height 0, translate 1 and falloff 0.5 the target is 0.5; from 0.1,
// a step factor of 0.25 gives 0.2.
engine::Vec3 ObjectTransformEffectorsDeformer::Step(const engine::Vec3& current, const engine::Vec3& rest,
                                                    const EffectorVal& effector, const engine::Vec3& effectorPos,
                                                    const engine::Vec3& translate, float dtSec) const {
    const float d = glm::distance(rest, effectorPos);
    const engine::Vec3 target = rest + effector.FalloffAt(d) * translate;
    // The multi-effector field never inverts: each effector heaves what lies within its own reach.
    const engine::Vec3& goal = EffectorVal::Displaces(d, effector.Reach(), false) ? target : rest;
    return current + (goal - current) * EffectorVal::StepFactor(effector.EffectorRecoverySpeed, dtSec);
}

// Compares squared distances, which rank the same as true ones and need no root. Returns nullptr
// when no reference in the list resolves.
EffectorVal* ObjectTransformEffectorsDeformer::FindNearest() const {
    const engine::Vec3 self = transform().Position();
    EffectorVal* best = nullptr;
    float bestSq = 0.0f;
    for (const auto& ref : Effectors) {
        EffectorVal* e = ref.Get();
        if (!e) continue;
        const engine::Vec3 delta = e->transform().Position() - self;
        const float sq = glm::dot(delta, delta);
        if (!best || sq < bestSq) {  // strict: the first one wins a tie
            best = e;
            bestSq = sq;
        }
    }
    return best;
}

void ObjectTransformEffectorsDeformer::OnFrame() {
    const float dt = engine::Engine::Current().Time().deltaTime;
    const engine::Vec3 translate(TranslateX, TranslateY, TranslateZ);
    _cells.BeginFrame(transform());

    if (Mode == EffectorsMode::Nearest) {
        EffectorVal* nearest = FindNearest();
        // Stored before the early return, so LastNearest gives nullptr rather than an old effector
        // when none is left.
        _lastNearest = engine::Ref<EffectorVal>(nearest);
        if (!nearest) return;
        EffectorDistance = nearest->EffectorDistance;
        EffectorRecoverySpeed = nearest->EffectorRecoverySpeed;
        const engine::Vec3 effectorPos = nearest->transform().Position();
        for (size_t i = 0; i < _cells.Count(); ++i) {
            engine::Transform* cell = _cells.Cell(i);
            if (!cell) continue;
            _cells.SetWorldPosition(
                *cell, Step(_cells.WorldPosition(*cell), _cells.RestPosition(i), *nearest, effectorPos, translate, dt));
        }
        return;
    }

    _lastNearest.Reset();
    // The raw pointers are gathered again each frame, so an effector destroyed since the last
    // frame is not used.
    _live.clear();
    _livePositions.clear();
    for (const auto& ref : Effectors) {
        if (const EffectorVal* e = ref.Get()) {
            // Both lists grow together, so index k means the same effector in each.
            _live.push_back(e);
            _livePositions.push_back(e->transform().Position());
            EffectorDistance = e->EffectorDistance;
            EffectorRecoverySpeed = e->EffectorRecoverySpeed;
        }
    }
    if (_live.empty()) return;
    for (size_t i = 0; i < _cells.Count(); ++i) {
        engine::Transform* cell = _cells.Cell(i);
        if (!cell) continue;
        const engine::Vec3& rest = _cells.RestPosition(i);
        // The steps chain on one running value and the cell is written once: the same result as writing
        // after every step, without a matrix update per effector.
        engine::Vec3 p = _cells.WorldPosition(*cell);
        // Order matters: from height 0, with a step factor of 0.5 for both, targets 1 then 0 give
        // 0.5 then 0.25, while 0 then 1 end at 0.5.
        for (size_t k = 0; k < _live.size(); ++k) p = Step(p, rest, *_live[k], _livePositions[k], translate, dt);
        _cells.SetWorldPosition(*cell, p);
    }
}

void ObjectTransformEffectorsDeformer::RegisterType() {
    // The Mode member is registered under the name EffectorsMode, so lookups by field name must
    // use that.
    engine::Register<ObjectTransformEffectorsDeformer>("ObjectTransformEffectorsDeformer")
        .Field("TranslateX", &ObjectTransformEffectorsDeformer::TranslateX)
        .Field("TranslateY", &ObjectTransformEffectorsDeformer::TranslateY)
        .Field("TranslateZ", &ObjectTransformEffectorsDeformer::TranslateZ)
        .Field("Effectors", &ObjectTransformEffectorsDeformer::Effectors)
        .Field("EffectorsMode", &ObjectTransformEffectorsDeformer::Mode);
}
