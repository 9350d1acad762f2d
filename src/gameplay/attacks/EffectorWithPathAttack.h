#pragma once
// Sends the effector along the path the RayPredictor predicts (reflecting off walls): from
// (Parent x, Y, Parent z) through the predicted points at height Y, then parks it far below the cells.
// A new attack kills a path still running (the effector jumps to the new start).
//
// Travel time: path length / SpeedForSumPathLength with UseSumPathLength; otherwise Duration, or
// DurationForMinDistance for paths shorter than MinDistance.
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "flow/PathEffectView.h"
#include "gameplay/attacks/BaseAttack.h"

namespace Quorlin::Dunmarrow {

class RayPredictor;

class EffectorWithPathAttack : public BaseAttack, public Casual::SDK::PathEffectView {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::GameObject> Effector;
    float Y = 0.0f;
    bool UseSumPathLength = false;
    float SpeedForSumPathLength = 1.0f;  // world units per second
    float Duration = 1.0f;
    float DurationForMinDistance = 0.0f;
    float MinDistance = 0.0f;
    engine::Ref<Dunmarrow::RayPredictor> RayPredictor;

    void Attack(engine::Transform& attackTransform, engine::Vec3 direction) override;
    // Re-parents the effector under this component's own transform (a level ended; its root goes away).
    void ResetEffect() override;
    // The travel time for a path of `length` world units.
    float TravelTime(float length) const;
    bool IsRunning() const { return _tween.IsActive(); }

private:
    engine::TweenHandle _tween;  // the running path tween
};

}  // namespace Quorlin::Dunmarrow
