/*
 * Supplies the effector's default curve, its falloff by distance and the clamped smoothing step.
 */
#include "deform/EffectorVal.h"

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "engine/assets/Fields.h"
void EffectorVal::OnStart() {
    if (FallOffCurve.Empty()) FallOffCurve.SetKeys({{0.0f, 1.0f}, {1.0f, 1.0f}});
}

float EffectorVal::FalloffAt(float distance) const {
    // An effector read before its OnStart (or one that never starts) behaves as its default curve.
    if (FallOffCurve.Empty()) return 1.0f;
    const float reach = Reach();
    // With reach 4, distance 3 reads the curve at 0.75; with reach 0 the curve is read at its end.
    return FallOffCurve.Evaluate(reach > 0.0f ? distance / reach : 1.0f);
}

float EffectorVal::StepFactor(float ratePerSec, float dtSec) {
    float t = ratePerSec * dtSec;
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // The cap stops a long frame overshooting the goal: rate 10 over 0.2 s gives 2, returned as 1.
    return t < 1.0f ? t : 1.0f;
}

void EffectorVal::RegisterType() {
    engine::Register<EffectorVal>("EffectorVal")
        .Field("EffectorDistance", &EffectorVal::EffectorDistance)
        .Field("EffectorRecoverySpeed", &EffectorVal::EffectorRecoverySpeed)
        .Field("Inverted", &EffectorVal::Inverted)
        .Field("FallOffCurve", &EffectorVal::FallOffCurve);
}
