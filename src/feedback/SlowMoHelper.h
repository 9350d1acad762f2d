#pragma once
// The game's time scale: slow motion, freeze and resume. Slow motion shortens the physics step by the
// same factor, so physics keeps as many steps per rendered second and moves smoothly; resume restores
// the step in force when this class was first used.
namespace Quorlin::Casual::SDK {

class SlowMoHelper {
public:
    SlowMoHelper() = delete;

    // The physics step length captured on first use.
    static float START_FIXED_DELTA();

    static void SlowMotion(float slowFactor);
    static void Resume();
    static void Freeze();
};

}  // namespace Quorlin::Casual::SDK
