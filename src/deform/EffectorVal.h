#pragma once
// The effector: a point in the world whose nearness displaces the cells of an object field. It sits on
// the effector's scene object (the one the attacks move); the field deformers read its settings every
// frame, so the attack controller may rewrite the reach at any time.
//
// Reach of 0 (or less, or not a number): the normalised distance d / reach has no meaning, so such an
// effector reaches no cell at all - nothing rises and raised cells settle back - even a cell exactly at
// the effector. An inverted effector with reach 0 counts every cell as outside its reach and displaces
// all of them by the curve's value at its end (normalised distance 1). Nothing divides by zero.
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"

class EffectorVal : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float EffectorDistance = 3.0f;        // reach in world units, from a cell's rest position
    float EffectorRecoverySpeed = 10.0f;  // smoothing rate of the cells' motion, per second
    bool Inverted = false;                // displace the cells outside the reach instead
    // Displacement factor by normalised distance (distance / reach, 0..1). Without keys it is a flat 1.
    engine::AnimationCurve FallOffCurve;

    // Gives a curve without keys the flat default, so authored effectors need not spell it out.
    void OnStart() override;

    // The reach the deformers use: EffectorDistance, or 0 when it is not a positive number.
    float Reach() const { return EffectorDistance > 0.0f ? EffectorDistance : 0.0f; }
    // Displacement factor of a cell at `distance` from the effector (1 while the curve has no keys).
    float FalloffAt(float distance) const;
    // Whether a cell at `distance` is displaced: d <= reach (inverted: d > reach); see the note on reach 0.
    bool Displaces(float distance) const { return Displaces(distance, Reach(), Inverted); }
    // Inline: the deformers ask it for every cell of a field every frame.
    static bool Displaces(float distance, float reach, bool inverted) {
        if (!(reach > 0.0f)) return inverted;
        return inverted ? distance > reach : distance <= reach;
    }
    // Fraction of the remaining way a cell moves this frame: clamp(rate * dt, 0, 1); 0 for NaN input.
    static float StepFactor(float ratePerSec, float dtSec);
};
