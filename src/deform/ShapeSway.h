#pragma once
// Moves the shape deformers of its object back and forth over game time, so that a decorative mesh sways
// or breathes: the Multiplier of a CurveShapeDeformer and the Weight of a SimpleBlendShape on the same
// object each become Centre + Amplitude * sin(2 pi (t / PeriodSec + Phase)), written every frame. A
// period of 0 or less holds the value at Centre.
#include "engine/core/Component.h"

class ShapeSway : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float Centre = 0.0f;     // the value the sway swings about
    float Amplitude = 1.0f;  // how far it swings either way
    float PeriodSec = 2.0f;  // seconds of game time per full swing
    float Phase = 0.0f;      // fraction of a period ahead, so neighbours need not move in step

    // The value for a time in seconds.
    float ValueAt(double timeSec) const;

    void OnFrame() override;
};
