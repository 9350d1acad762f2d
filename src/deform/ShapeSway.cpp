/*
 * Turns the game clock into one sine value per frame and hands it to whichever deformers share the
 * object; nothing accumulates between frames, so equal times give equal values.
 */
#include "deform/ShapeSway.h"

#include <cmath>

#include "deform/CurveShapeDeformer.h"
#include "deform/SimpleBlendShape.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"

float ShapeSway::ValueAt(double timeSec) const {
    // Returning here also keeps the division below from meeting a zero period.
    if (PeriodSec <= 0.0f) return Centre;
    constexpr double TWO_PI = 6.283185307179586;
    const double turns = timeSec / PeriodSec + Phase;
    // Only the fraction of a turn reaches sin, which keeps precision at large times: PeriodSec 2,
    // Phase 0.25, time 3 gives 1.75 turns, fraction 0.75, so Centre - Amplitude.
    return Centre + Amplitude * static_cast<float>(std::sin(TWO_PI * (turns - std::floor(turns))));
}

void ShapeSway::OnFrame() {
    const float value = ValueAt(engine::Time::timeAsDouble());
    // Looked up anew each frame, so either deformer may be absent.
    if (auto* curve = GetComponent<CurveShapeDeformer>()) curve->Multiplier = value;
    if (auto* blend = GetComponent<SimpleBlendShape>()) blend->Weight = value;
}

void ShapeSway::RegisterType() {
    engine::Register<ShapeSway>("ShapeSway")
        .Field("Centre", &ShapeSway::Centre)
        .Field("Amplitude", &ShapeSway::Amplitude)
        .Field("PeriodSec", &ShapeSway::PeriodSec)
        .Field("Phase", &ShapeSway::Phase);
}
