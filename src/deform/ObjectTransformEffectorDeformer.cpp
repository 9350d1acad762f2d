#include "deform/ObjectTransformEffectorDeformer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "deform/EffectorVal.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void ObjectTransformEffectorDeformer::SetEffector(engine::Transform& effector) {
    _effectorGiven = true;
    Effector = engine::Ref<engine::GameObject>(&effector.gameObject());
    _theEffector = engine::Ref<EffectorVal>(effector.gameObject().GetComponent<EffectorVal>());
    if (!_theEffector)
        engine::Log::Warning("ObjectTransformEffectorDeformer on '" + gameObject().name() + "': effector '" +
                             effector.gameObject().name() + "' has no EffectorVal; the cells will not move");
}

void ObjectTransformEffectorDeformer::OnStart() {
    if (!Effector) {
        engine::Log::Warning("ObjectTransformEffectorDeformer on '" + gameObject().name() +
                             "' needs an effector (set Effector or call SetEffector); it does nothing");
    } else if (!_theEffector && !_effectorGiven) {
        // An effector set in the template: its EffectorVal is taken now (SetEffector has not run).
        _theEffector = engine::Ref<EffectorVal>(Effector->GetComponent<EffectorVal>());
        if (!_theEffector)
            engine::Log::Warning("ObjectTransformEffectorDeformer on '" + gameObject().name() + "': effector '" +
                                 Effector->name() + "' has no EffectorVal; it does nothing");
    }
    _cells.Capture(transform());
    _targets.resize(_cells.Count());
    for (size_t i = 0; i < _cells.Count(); ++i) _targets[i] = _cells.RestPosition(i);
}

void ObjectTransformEffectorDeformer::OnFrame() {
    if (!_isActive) return;
    engine::GameObject* effectorObject = Effector.Get();
    const EffectorVal* effector = _theEffector.Get();
    if (!effectorObject || !effector) return;

    InvertedEffector = effector->Inverted;
    EffectorDistance = effector->EffectorDistance;
    EffectorRecoverySpeed = effector->EffectorRecoverySpeed;
    const float reach = effector->Reach();
    const engine::Vec3 effectorPos = effectorObject->transform().Position();
    const engine::Vec3 translate(TranslateX, TranslateY, TranslateZ);
    const float t = EffectorVal::StepFactor(EffectorRecoverySpeed, engine::Engine::Current().Time().deltaTime);

    // The falloff as EffectorVal::FalloffAt gives it, with the common case hoisted: past the curve's
    // last key a clamped curve is its last value, which is every cell beyond the reach.
    const engine::AnimationCurve& curve = effector->FallOffCurve;
    const bool flat = curve.Empty();
    const bool clampedEnd = !flat && curve.PostWrap == engine::CurveWrap::Clamp;
    const float endTime = curve.EndTime();
    const float endValue = flat ? 1.0f : curve.Keys().back().Value;
    auto falloff = [&](float d) {
        if (flat) return 1.0f;
        const float x = reach > 0.0f ? d / reach : 1.0f;
        return clampedEnd && x > endTime && std::isfinite(x) ? endValue : curve.Evaluate(x);
    };

    // Most cells lie well beyond both the reach and the curve's end: there the falloff is the end value and
    // the cell is outside the reach, which the squared distance tells without a root or a division. The
    // margin keeps rounding from ever deciding a cell near the edge, and the least reach keeps d / reach
    // finite; the others take the exact path.
    const float edge = std::max(reach, clampedEnd ? endTime * reach : reach) * 1.001f;
    const bool farPath = !flat && clampedEnd && reach >= 1e-6f && std::isfinite(edge) && std::isfinite(endTime);
    const float far2 = farPath ? edge * edge : std::numeric_limits<float>::infinity();
    const engine::Vec3 farShift = endValue * translate;
    const bool inverted = InvertedEffector;

    _cells.BeginFrame(transform());
    const size_t count = _cells.Count();
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* cell = _cells.Cell(i);
        if (!cell) continue;
        const engine::Vec3& rest = _cells.RestPosition(i);
        const engine::Vec3 apart = rest - effectorPos;
        const float d2 = glm::dot(apart, apart);
        if (d2 > far2 && d2 <= std::numeric_limits<float>::max()) {
            _targets[i] = rest + farShift;
            _cells.StepTowards(i, *cell, inverted ? _targets[i] : rest, t);
            continue;
        }
        const float d = glm::distance(rest, effectorPos);
        _targets[i] = rest + falloff(d) * translate;
        _cells.StepTowards(i, *cell, EffectorVal::Displaces(d, reach, inverted) ? _targets[i] : rest, t);
    }
}

void ObjectTransformEffectorDeformer::RegisterType() {
    engine::Register<ObjectTransformEffectorDeformer>("ObjectTransformEffectorDeformer")
        .Field("TranslateX", &ObjectTransformEffectorDeformer::TranslateX)
        .Field("TranslateY", &ObjectTransformEffectorDeformer::TranslateY)
        .Field("TranslateZ", &ObjectTransformEffectorDeformer::TranslateZ)
        .Field("Effector", &ObjectTransformEffectorDeformer::Effector)
        .Method("Activate", &ObjectTransformEffectorDeformer::Activate);
}
