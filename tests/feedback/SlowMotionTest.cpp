// Slow motion, freeze and resume keep physics in step with the rendered frames and restore the step
// exactly; an explosion throws the bodies of an object apart.
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/BoxCollider.h"
#include "engine/physics/scene/Rigidbody.h"
#include "feedback/ExplosionHelper.h"
#include "feedback/SlomoAds.h"
#include "feedback/SlowMoHelper.h"
#include "frame/GameSystems.h"

namespace {

using namespace Quorlin::Casual::SDK;

// Counts the physics steps of each frame.
class StepCounter : public engine::Component {
public:
    // Keeps adding up over frames, so a test sets it back to 0 before each stretch it wants to
    // measure.
    int Steps = 0;
    void OnStep() override { ++Steps; }
};

TEST(SlowMotionTest, SlowMotionKeepsStepsPerFrameAndResumeRestoresTheStepExactly) {
    engine::Engine eng;
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<StepCounter>();
    const float start = SlowMoHelper::START_FIXED_DELTA();
    // Makes the engine start from the same step that the helper restores, so the baseline and the
    // later comparisons share one value.
    eng.Time().fixedDeltaTime = start;
    eng.RunFrames(60, 1.0f / 60.0f);
    // Physics steps in one second of frames at normal speed, used as the reference for each slowed
    // run.
    const int normalSteps = counter->Steps;

    for (float factor : {0.5f, 0.25f, 0.1f}) {
        SlowMoHelper::SlowMotion(factor);
        EXPECT_FLOAT_EQ(eng.Time().timeScale, factor);
        // Time and step shrink together. At factor 0.5, one second of frames covers 0.5 s of game
        // time in steps half as long, so the number of steps stays the same.
        EXPECT_FLOAT_EQ(eng.Time().fixedDeltaTime, start * factor);
        counter->Steps = 0;
        eng.RunFrames(60, 1.0f / 60.0f);
        // One step of difference is allowed, since rounding can push a step across the edge of the
        // measured second.
        EXPECT_NEAR(counter->Steps, normalSteps, 1) << factor;  // same steps per rendered second
        SlowMoHelper::Resume();
        EXPECT_EQ(eng.Time().timeScale, 1.0f);
        EXPECT_EQ(eng.Time().fixedDeltaTime, start);  // bit for bit, not recomputed
    }

    // A factor of zero stops time without a zero-length physics step.
    SlowMoHelper::SlowMotion(0.0f);
    EXPECT_EQ(eng.Time().timeScale, 0.0f);
    EXPECT_EQ(eng.Time().fixedDeltaTime, start);

    SlowMoHelper::Freeze();
    EXPECT_EQ(eng.Time().timeScale, 0.0f);
    EXPECT_EQ(eng.Time().fixedDeltaTime, start);
    const double frozenAt = eng.Time().time;
    // Frames keep running while frozen, yet game time must not move at all, hence the exact
    // comparison.
    eng.RunFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(eng.Time().time, frozenAt);
    SlowMoHelper::Resume();
    EXPECT_EQ(eng.Time().fixedDeltaTime, start);
}

TEST(SlowMotionTest, CaptureKeysSlowResumeAndFreeze) {
    engine::Engine eng;
    engine::GameObject::Create("Slomo")->AddComponent<SlomoAds>()->Slomo = 0.3f;
    const float start = SlowMoHelper::START_FIXED_DELTA();
    // Press and release get a frame each, so the key is up again before the next one and each
    // press counts as new.
    auto press = [&](const char* key) {
        eng.Input().Queue({engine::InputEventType::KeyDown, {0, 0}, key, 0});
        eng.RunFrames(1, 1.0f / 60.0f);
        eng.Input().Queue({engine::InputEventType::KeyUp, {0, 0}, key, 0});
        eng.RunFrames(1, 1.0f / 60.0f);
    };
    // Key 3 applies the component's own Slomo factor, 5 freezes and 4 resumes. Resuming comes
    // last, so it has to undo both the freeze and the shortened step.
    press("3");
    EXPECT_FLOAT_EQ(eng.Time().timeScale, 0.3f);
    EXPECT_FLOAT_EQ(eng.Time().fixedDeltaTime, start * 0.3f);
    press("5");
    EXPECT_EQ(eng.Time().timeScale, 0.0f);
    press("4");
    EXPECT_EQ(eng.Time().timeScale, 1.0f);
    EXPECT_EQ(eng.Time().fixedDeltaTime, start);
}

TEST(ExplosionTest, BodiesBelowTheItemAreThrownAwayAndLiftedWithTheirMassOverridden) {
    engine::Engine eng;
    Quorlin::AppSDK::InstallGameSystems(eng);
    auto* item = engine::GameObject::Create("Crate");
    std::vector<engine::Rigidbody*> pieces;
    // The pieces lie on either side of the item's origin: pieces[0] at x = -1 and pieces[1] at x =
    // 1.
    for (float x : {-1.0f, 1.0f}) {
        auto* piece = engine::GameObject::Create("Piece", &item->transform());
        piece->transform().SetLocalPosition({x, 0, 0});
        piece->AddComponent<engine::BoxCollider>();
        auto* body = piece->AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, the pieces stay put until the explosion, so any velocity
        // measured later comes from it. The explosion has to turn the kinematic flag off, or the
        // bodies would not react to force.
        body->IsKinematic = true;
        body->UseGravity = false;
        pieces.push_back(body);
    }
    // Runs a frame with the pieces at rest, so the bodies have been through the physics once
    // before the explosion acts on them.
    eng.RunFrames(1, 0.02f);
    Explosion explosion;
    explosion.ForceMode = engine::ForceMode::Impulse;
    explosion.OverrideMassForRB = true;
    // Only the force mode and the mass are set here; the other explosion values stay at their
    // defaults.
    explosion.MassForRB = 2.0f;
    ExplosionHelper::ExplosionManyPiecesItem(item, explosion);
    eng.RunFrames(2, 0.02f);
    EXPECT_FALSE(pieces[0]->IsKinematic);
    EXPECT_FLOAT_EQ(pieces[1]->Mass, 2.0f);
    // Each piece must fly away from the centre, so the signs of the two x velocities are opposite.
    EXPECT_LT(pieces[0]->velocity().x, -0.1f);
    EXPECT_GT(pieces[1]->velocity().x, 0.1f);
    EXPECT_GT(pieces[0]->velocity().y, 0.0f);  // the upward modifier lifts
}

}  // namespace
