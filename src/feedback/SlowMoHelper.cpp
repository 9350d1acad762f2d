#include "feedback/SlowMoHelper.h"

#include "engine/core/Engine.h"

namespace Quorlin::Casual::SDK {

namespace {

engine::TimeState* Time() { return engine::Engine::HasCurrent() ? &engine::Engine::Current().Time() : nullptr; }

}  // namespace

float SlowMoHelper::START_FIXED_DELTA() {
    // Captured once; a slow motion already in force when first used would otherwise become the norm.
    static const float start = Time() ? Time()->fixedDeltaTime : 0.02f;
    return start;
}

void SlowMoHelper::SlowMotion(float slowFactor) {
    const float start = START_FIXED_DELTA();
    engine::TimeState* t = Time();
    if (!t) return;
    t->timeScale = slowFactor;
    // A zero factor is a freeze: the physics step cannot be zero length.
    if (slowFactor > 0.0f) t->fixedDeltaTime = start * slowFactor;
}

void SlowMoHelper::Resume() {
    const float start = START_FIXED_DELTA();
    engine::TimeState* t = Time();
    if (!t) return;
    t->timeScale = 1.0f;
    t->fixedDeltaTime = start;
}

void SlowMoHelper::Freeze() {
    START_FIXED_DELTA();
    if (engine::TimeState* t = Time()) t->timeScale = 0.0f;
}

}  // namespace Quorlin::Casual::SDK
