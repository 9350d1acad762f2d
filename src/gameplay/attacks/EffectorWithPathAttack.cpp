/*
 * Drives the effector along a predicted polyline with a single path tween. Attack places the
 * effector at Parent, asks the predictor for the points and their length, turns the length into a
 * duration through TravelTime and starts the tween. Its handle is kept so that the next attack can
 * stop it.
 */
#include "gameplay/attacks/EffectorWithPathAttack.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/attacks/AttackKindRegistration.h"
#include "gameplay/attacks/EffectorAttack.h"
#include "gameplay/attacks/RayPredictor.h"

namespace Quorlin::Dunmarrow {

void EffectorWithPathAttack::ResetEffect() {
    if (Effector) Effector->transform().SetParent(&transform());
}

// With UseSumPathLength the speed is constant: a length of 12 at speed 4 takes 3 seconds, and a
// speed of 0 or less gives 0 instead of a division by zero. Otherwise the length only picks one of
// two fixed times; a length equal to MinDistance gets Duration.
float EffectorWithPathAttack::TravelTime(float length) const {
    if (UseSumPathLength) return SpeedForSumPathLength > 0.0f ? length / SpeedForSumPathLength : 0.0f;
    return length < MinDistance ? DurationForMinDistance : Duration;
}

void EffectorWithPathAttack::Attack(engine::Transform& attackTransform, engine::Vec3 direction) {
    (void)direction;  // the predictor's transform gives the direction
    SpawnEffect(attackTransform.Position());
    if (!Effector || !Parent || !RayPredictor) return;
    const engine::Vec3 parent = Parent->transform().Position();
    const engine::Vec3 start{parent.x, Y, parent.z};
    Effector->transform().SetPosition(start);
    float length = 0.0f;
    std::vector<engine::Vec3> points = RayPredictor->GetPoints({0.0f, Y, 0.0f}, length);
    // Makes the path begin exactly where the effector was just placed, whatever first point the
    // predictor returned. The list must hold at least one point. The length was taken before this
    // change, so the travel time follows the predictor's own path.
    points[0] = start;
    // Two live tweens would both write the effector's position every frame, so the old one has to
    // end before the new one starts.
    _tween.Kill();
    engine::Transform* effector = &Effector->transform();
    engine::Ref<engine::GameObject> effectorRef = Effector, parentRef = Parent;
    _tween = engine::Tween::Path([effector](engine::Vec3 p) { effector->SetPosition(p); }, std::move(points),
                                 TravelTime(length), engine::PathType::Linear, 1, Effector)
                 .OnComplete([effectorRef, parentRef] {
                     // Either object may have been destroyed during the flight; the parking is
                     // then skipped.
                     if (!effectorRef || !parentRef) return;
                     const engine::Vec3 p = parentRef->transform().Position();
                     effectorRef->transform().SetPosition({p.x, EffectorAttack::PARK_Y, p.z});
                 });
}

void EffectorWithPathAttack::RegisterType() {
    RegisterAttackKind<EffectorWithPathAttack>("EffectorWithPathAttack")
        .Field("Parent", &EffectorWithPathAttack::Parent)
        .Field("Effector", &EffectorWithPathAttack::Effector)
        .Field("Y", &EffectorWithPathAttack::Y)
        .Field("UseSumPathLength", &EffectorWithPathAttack::UseSumPathLength)
        .Field("SpeedForSumPathLength", &EffectorWithPathAttack::SpeedForSumPathLength)
        .Field("Duration", &EffectorWithPathAttack::Duration)
        .Field("DurationForMinDistance", &EffectorWithPathAttack::DurationForMinDistance)
        .Field("MinDistance", &EffectorWithPathAttack::MinDistance)
        .Field("RayPredictor", &EffectorWithPathAttack::RayPredictor)
        .Method("ResetEffect", &EffectorWithPathAttack::ResetEffect);
}

}  // namespace Quorlin::Dunmarrow
