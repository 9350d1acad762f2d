// Procedural shakes (envelopes, sums, the long shake), the impulse and noise presets, and objects that
// move themselves with the impulses around them.
#include <cmath>

#include "camera/CameraFixture.h"
#include "camera/ImpulseShakeController.h"
#include "camera/IndependentImpulseListener.h"
#include "camera/ShakeCameraController.h"
#include "camera/ShakeEvent.h"
#include "engine/core/Random.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "engine/vcam/scene/ImpulseSystem.h"

namespace cameratest {
namespace {

using namespace Quorlin::Dunmarrow;

// Without a curve the preset gets its default blend over the lifetime, so a test that wants the
// bare noise has to pass a constant one. The second Init argument is the same 3.0 for all presets
// made here.
std::shared_ptr<ShakePreset> Preset(float amplitude, float duration, ShakePreset::Target target,
                                    std::optional<engine::AnimationCurve> curve = std::nullopt) {
    auto p = std::make_shared<ShakePreset>();
    p->Init(amplitude, 3.0f, duration, curve ? *curve : ShakePreset::DefaultBlendOverLifetime(), target);
    return p;
}

TEST(ShakeEventTest, TheEnvelopePeaksAtAFifthOfTheLifeAndEndsAtZero) {
    const engine::AnimationCurve flat = engine::AnimationCurve::Constant(1.0f);
    engine::Random::Seed(7);
    ShakeEvent shaped(Preset(2.0f, 1.0f, ShakePreset::Target::Position));
    // Reseed right before building plain: both events draw from one shared generator, and other
    // draws in between would give them different tracks, so the ratio below would no longer be the
    // envelope.
    engine::Random::Seed(7);  // the same noise tracks, without the envelope
    ShakeEvent plain(Preset(2.0f, 1.0f, ShakePreset::Target::Position, flat));
    // A start age of -1 makes the age check fail if no sample is ever large enough to be measured.
    float peakAge = -1.0f, peakGain = 0.0f;
    // 50 frames of 0.02 s, give or take the rounding of the remaining time.
    for (int i = 1; i <= 51 && shaped.IsAlive(); ++i) {
        shaped.Update(DT);
        plain.Update(DT);
        for (int axis = 0; axis < 3; ++axis) {
            // An amplitude of 2 gives a bound of 1 because the centred noise spans -0.5 to 0.5.
            ASSERT_LE(std::fabs(plain.Noise[axis]), 1.0f + 1e-5f);  // centred noise times the amplitude
            // Near a zero crossing the division would magnify rounding errors, so those samples
            // are left out.
            if (std::fabs(plain.Noise[axis]) > 1e-3f) {
                // Both events share noise and amplitude, so the quotient is the envelope alone:
                // 0.3 over 0.6 means a gain of 0.5.
                const float gain = shaped.Noise[axis] / plain.Noise[axis];
                EXPECT_GE(gain, -1e-4f);
                if (gain > peakGain) peakGain = gain, peakAge = shaped.GetAgePercent();
            }
        }
    }
    // GetAgePercent is a fraction from 0 to 1. One frame of 0.02 s ages a one-second shake by
    // 0.02, so the tolerance is just over one frame.
    EXPECT_NEAR(peakAge, 0.2f, 0.021f);
    EXPECT_NEAR(peakGain, 1.0f, 1e-3f);
    ExpectVec(shaped.Noise, Vec3(0.0f), 1e-4f);  // the last frame shakes by (almost exactly) nothing
    EXPECT_FALSE(shaped.IsAlive());
    EXPECT_TRUE(ShakeEvent(nullptr).Empty());
}

class ShakeControllerTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        common = engine::GameObject::Create("ShakeHolder");
        auto* o = engine::GameObject::Create("Shakes");
        shakes = o->AddComponent<ShakeCameraController>();
        shakes->_transformForCommonShake = common;
    }
    ShakeCameraController* shakes = nullptr;
    engine::GameObject* common = nullptr;
};

// The controller's result is compared with a second set of events built from the same presets and
// stepped by hand. That checks how the noises are combined without knowing their values.
TEST_F(ShakeControllerTest, PositionNoisesAddUpRotationGoesToTheAnglesAndOwnTargetsStayApart) {
    shakes->EnabledShakeEvents = true;
    auto* other = engine::GameObject::Create("Other");
    auto p1 = Preset(1.0f, 1.0f, ShakePreset::Target::Position), p2 = Preset(0.5f, 1.0f, ShakePreset::Target::Position);
    auto r = Preset(10.0f, 1.0f, ShakePreset::Target::Rotation),
         own = Preset(1.0f, 1.0f, ShakePreset::Target::Position);
    engine::Random::Seed(11);
    shakes->AddShakeEvent(p1);
    shakes->AddShakeEvent(p2);
    shakes->AddShakeEvent(r);
    shakes->AddShakeEvent(own, other);
    shakes->AddShakeEvent(nullptr);  // ignored
    // Four of the five calls count, as the null preset adds no event.
    EXPECT_EQ(shakes->WaitingEvents(), 4u);
    engine::Random::Seed(11);  // the same events, updated by hand
    // Build the copies in the order in which the events were added, because each takes its noise
    // from the generator in turn. Swapping two lines would hand them each other's tracks.
    ShakeEvent e1(p1), e2(p2), er(r), eo(own, false, other);
    eng.RunFrames(10, DT);
    for (int i = 0; i < 10; ++i) {
        e1.Update(DT);
        e2.Update(DT);
        er.Update(DT);
        eo.Update(DT);
    }
    ExpectVec(common->transform().LocalPosition(), e1.Noise + e2.Noise, 1e-5f);
    const engine::Quat expected = engine::math::Euler(er.Noise);
    // A quaternion and its negative are the same rotation, so the absolute dot product is held
    // against 1.
    EXPECT_GT(std::fabs(glm::dot(common->transform().LocalRotation(), expected)), 1.0f - 1e-6f);
    ExpectVec(other->transform().LocalPosition(), eo.Noise, 1e-5f);
    // Guards the comparison above, which would also hold if neither the object nor the copy had
    // moved.
    EXPECT_GT(glm::length(eo.Noise), 1e-4f);

    // With the 10 frames before, this makes 51 frames or 1.02 s, one frame more than the life of 1
    // s to allow for rounding.
    eng.RunFrames(41, DT);  // past their second: all removed, the common shake ends at rest
    EXPECT_EQ(shakes->WaitingEvents(), 0u);
    ExpectVec(common->transform().LocalPosition(), Vec3(0.0f), 1e-5f);
}

TEST_F(ShakeControllerTest, ShortEventsWaitWhileSwitchedOffOrWhileTheLongShakeRuns) {
    shakes->EnabledShakeEvents = false;
    shakes->AddShakeEvent(0.5f, 3.0f, 0.2f, engine::AnimationCurve::Constant(1.0f), ShakePreset::Target::Position);
    // These 0.6 s are three times the event's life of 0.2 s, so it could not still be waiting if
    // time counted for it.
    eng.RunFrames(30, DT);
    EXPECT_EQ(shakes->WaitingEvents(), 1u);  // not ageing
    ExpectVec(common->transform().LocalPosition(), Vec3(0.0f));

    // A long shake of no strength: while it runs the waiting event moves nothing.
    auto* o = engine::GameObject::Create("Held");
    o->SetActive(false);
    auto* held = o->AddComponent<ShakeCameraController>();
    EXPECT_EQ(ShakeCameraController::Instance(), shakes);  // one per scene; this one is only a check
    (void)held;
    shakes->EnabledShakeWhenHold = true;
    // Amplitude 0 means that any movement of the common holder during the long shake must come
    // from the waiting event.
    shakes->_longShakePreset = Preset(0.0f, 1.0f, ShakePreset::Target::Position);
    // Called by hand because the switch and the preset are assigned after frames have already run.
    // Keep it after those assignments and before ActivateLongShake.
    shakes->OnAwake();
    // From here on the long shake is the only thing that can hold the short event back.
    shakes->EnabledShakeEvents = true;
    shakes->ActivateLongShake();
    eng.RunFrames(30, DT);
    EXPECT_TRUE(shakes->LongShakeActive());
    EXPECT_EQ(shakes->WaitingEvents(), 1u);
    ExpectVec(common->transform().LocalPosition(), Vec3(0.0f));
    shakes->DeactivateLongShake();
    // Two frames use 0.04 s of the event's 0.2 s, and its flat curve does not fade the noise in,
    // so movement must already show. The ten frames after that bring it to 0.24 s and past its
    // end.
    eng.RunFrames(2, DT);
    EXPECT_GT(glm::length(common->transform().LocalPosition()), 1e-4f);
    eng.RunFrames(10, DT);
    EXPECT_EQ(shakes->WaitingEvents(), 0u);
}

class ImpulseFixture : public CameraFixture {
protected:
    // A source at the origin with a short bump of known reach: full within 3, gone beyond 5.
    engine::ImpulseSourceComponent* Source() {
        auto* o = engine::GameObject::Create("Source");
        auto* s = o->AddComponent<engine::ImpulseSourceComponent>();
        return s;
    }
    // The three envelope times add up to 0.5 s, or 25 frames, which the 30-frame waits in the
    // tests outlast. Lengthening them means lengthening those waits too.
    static engine::ImpulseDefinition Bump(float rotation = 0.0f) {
        engine::ImpulseDefinition d;
        d.ImpulseShape = engine::ImpulseDefinition::Shape::Bump;
        d.ImpactRadius = 3.0f;
        d.DissipationDistance = 2.0f;
        d.PropagationSpeed = 0.0f;
        d.AmplitudeGain = 3.0f;
        d.RotationAmplitude = rotation;
        d.TimeEnvelope = {0.0f, 0.2f, 0.3f};
        return d;
    }
    IndependentImpulseListener* Listener(Vec3 at, float gain = 1.0f) {
        auto* o = engine::GameObject::Create("Cell");
        // Placed before the listener is added, so the component never sees the object at the
        // origin.
        o->transform().SetPosition(at);
        auto* l = o->AddComponent<IndependentImpulseListener>();
        l->Gain = gain;
        return l;
    }
    engine::ImpulseManager& Manager() { return engine::ImpulseSystem::Current()->Manager(); }
};

TEST_F(ImpulseFixture, PresetsSetTheSourceAndTheCameraNoise) {
    MakeRig();
    auto* source = Source();
    auto impulse = std::make_shared<QuorlinImpulsePreset>();
    impulse->ImpulseDefinition = Bump();
    auto calm = std::make_shared<QuorlinNoisePreset>();
    calm->Settings = std::make_shared<engine::NoiseProfile>(engine::NoiseProfile::Handheld());
    // The copy shares the Settings pointer with calm, so the two presets differ in AmplitudeGain
    // alone. The 40 checked below is what shows that strong was applied.
    auto strong = std::make_shared<QuorlinNoisePreset>(*calm);
    strong->AmplitudeGain = 40.0f;
    auto* controller = source->gameObject().AddComponent<ImpulseShakeController>();
    controller->VirtualCamera = vcam;
    controller->ImpulseSource = source;
    controller->DefaultImpulsePreset = impulse;
    controller->DefaultNoisePreset = calm;
    // The impulse preset reaches the source during this frame, which is why the fields are all
    // assigned before it.
    eng.Frame(DT);
    EXPECT_FLOAT_EQ(source->Definition.ImpactRadius, 3.0f);
    ASSERT_NE(controller->Noise(), nullptr);
    EXPECT_FALSE(controller->Noise()->Profile);  // current, but not played until enabled

    controller->ChangePresetNoise(strong);
    EXPECT_FALSE(controller->Noise()->Profile);
    controller->EnabledNoise();
    EXPECT_EQ(controller->Noise()->Profile, strong->Settings);
    EXPECT_FLOAT_EQ(controller->Noise()->AmplitudeGain, 40.0f);
    // Neither preset sets a frequency gain in this test, so the 10 is a default.
    EXPECT_FLOAT_EQ(controller->Noise()->FrequencyGain, 10.0f);
    eng.RunFrames(5, DT);
    const Vec3 shaken = brain->transform().Position();
    controller->DisabledNoise();
    // Two frames let the camera drop the noise offset. The position reached then has to hold for
    // five more frames.
    eng.RunFrames(2, DT);
    EXPECT_GT(glm::distance(shaken, brain->transform().Position()), 1e-3f);  // the noise was showing
    const Vec3 still = brain->transform().Position();
    eng.RunFrames(5, DT);
    ExpectVec(brain->transform().Position(), still, 1e-5f);
    controller->SetDefaultPresetNoise();
    controller->EnabledNoise();
    controller->ChangeNoiseAmplitude(2.5f);
    EXPECT_FLOAT_EQ(controller->Noise()->AmplitudeGain, 2.5f);

    // Offsets scale with the force and decay to nothing with the envelope.
    controller->GenerateImpulse(1.0f);
    eng.RunFrames(5, DT);
    Vec3 full, half;
    engine::Quat rot;
    // The point is 1 unit from the source, inside the radius of full strength, so distance does
    // not weaken the sample.
    ASSERT_TRUE(Manager().GetImpulseAt(Vec3(1, 0, 0), false, 1, full, rot));
    // The first impulse is only 0.1 s old and would add to the second. Both are sampled five
    // frames after firing, so they are at the same place in the envelope and only the force
    // differs.
    Manager().Clear();
    controller->GenerateImpulse(0.5f);
    eng.RunFrames(5, DT);
    ASSERT_TRUE(Manager().GetImpulseAt(Vec3(1, 0, 0), false, 1, half, rot));
    ExpectVec(half, full * 0.5f, 1e-4f);
    // Two zero offsets would satisfy the halving check as well, so the full one must be a real
    // movement.
    EXPECT_GT(glm::length(full), 0.05f);
    eng.RunFrames(30, DT);
    EXPECT_FALSE(Manager().GetImpulseAt(Vec3(1, 0, 0), false, 1, full, rot));
}

TEST_F(ImpulseFixture, AGridOfListenersHeavesNearTheImpulseAndSettlesWhereItWas) {
    auto* source = Source();
    source->Definition = Bump();
    std::vector<IndependentImpulseListener*> grid;
    // A 7 by 7 field with a spacing of 2 reaches from -6 to 6 on both axes, so it has cells at
    // full strength, in the fading ring and out of reach.
    for (int x = -3; x <= 3; ++x)
        for (int z = -3; z <= 3; ++z) grid.push_back(Listener(Vec3(2.0f * x, 0, 2.0f * z)));
    eng.Frame(DT);
    source->GenerateImpulse();
    float nearMoved = 0.0f;
    for (int frame = 0; frame < 8; ++frame) {
        eng.Frame(DT);
        for (IndependentImpulseListener* l : grid) {
            // Position() includes the current impulse offset, so taking that offset off gives the
            // undisturbed place. With a base height of 0 and an offset of -0.3, Position().y is
            // -0.3 and the subtraction returns 0.
            const Vec3 base = l->Position() - l->impulsePosLastFrame;
            const Vec3 drawn = l->transform().Position();
            Vec3 expected;
            engine::Quat rot;
            // The return value is not asserted because part of the grid gets no impulse, and for
            // those cells the offset has to come out as zero.
            Manager().GetImpulseAt(base, false, 1, expected, rot);
            ExpectVec(drawn, base + expected, 1e-4f);
            if (glm::length(base) > 5.0f) ExpectVec(drawn, base);  // out of reach
            // Only the centre cell passes, since its nearest neighbours are 2 units away.
            if (glm::length(base) < 1.0f) nearMoved = std::max(nearMoved, glm::length(drawn - base));
        }
    }
    EXPECT_GT(nearMoved, 0.1f);
    eng.RunFrames(30, DT);
    for (IndependentImpulseListener* l : grid) {
        const Vec3 start = l->Position();
        ExpectVec(l->transform().Position(), start, 1e-5f);
        // Rounds to the nearest multiple of 2, so drift shows up: 3.9 would round to 4 and miss by
        // 0.1.
        EXPECT_NEAR(std::round(start.x / 2.0f) * 2.0f, start.x, 1e-5f);  // exactly back on the grid
        EXPECT_NEAR(start.y, 0.0f, 1e-5f);
    }
}

TEST_F(ImpulseFixture, TheFloorHoldsTheDrawnHeightAndTheObjectComesBackToItsStart) {
    auto* source = Source();
    source->Definition = Bump();
    auto* cell = Listener(Vec3(0.5f, -4.0f, 0.0f), 1.0f);
    // Brought to the cell's height, which leaves them 0.5 apart and the cell inside the radius of
    // full strength.
    source->transform().SetPosition(Vec3(0, -4, 0));
    eng.Frame(DT);
    source->GenerateImpulseWithForce(2.0f);  // pushes several units down
    bool floored = false;
    for (int i = 0; i < 30; ++i) {
        eng.Frame(DT);
        EXPECT_GE(cell->transform().Position().y, -5.0f - 1e-5f);
        // Position() keeps the height without the floor while the transform shows the held one.
        // With an offset of -1.7 from -4, the first is -5.7 and the second -5.
        if (cell->Position().y < -5.0f) {
            floored = true;
            EXPECT_FLOAT_EQ(cell->transform().Position().y, -5.0f);
        }
    }
    // Without this the test would pass even if the cell never got down to the floor.
    EXPECT_TRUE(floored);
    // The return depends on the unheld height being kept. Taking an offset of -1.7 off the drawn
    // -5 would leave the cell at -3.3 instead of -4.
    ExpectVec(cell->transform().Position(), Vec3(0.5f, -4.0f, 0.0f), 1e-5f);
}

TEST_F(ImpulseFixture, GainScalesTheOffsetAndTurnsTheRotationTheOtherWay) {
    auto* source = Source();
    source->Definition = Bump(20.0f);
    source->DefaultVelocity = Vec3(1, -1, 0);
    const Vec3 at(1, 0, 0);
    // All three stand at the same point and receive the same impulse, so any difference between
    // them comes from the gain.
    auto *still = Listener(at, 0.0f), *once = Listener(at, 1.0f), *twice = Listener(at, 2.0f);
    eng.Frame(DT);
    source->GenerateImpulse();
    eng.RunFrames(4, DT);
    Vec3 offset;
    engine::Quat received;
    ASSERT_TRUE(Manager().GetImpulseAt(at, false, 1, offset, received));
    ExpectVec(still->transform().Position(), at);
    EXPECT_GT(std::fabs(glm::dot(still->transform().Rotation(), engine::math::Identity())), 1.0f - 1e-6f);
    ExpectVec(once->transform().Position() - at, offset, 1e-4f);
    ExpectVec(twice->transform().Position() - at, offset * 2.0f, 1e-4f);
    const engine::Quat r1 = once->transform().Rotation(), r2 = twice->transform().Rotation();
    EXPECT_GT(std::fabs(glm::dot(r1, glm::inverse(received))), 1.0f - 1e-5f);  // reversed
    EXPECT_GT(std::fabs(glm::dot(r2, r1 * r1)), 1.0f - 1e-5f);                 // twice as strong
    // An identity rotation would pass both checks above, so the turn has to be measurable.
    EXPECT_GT(glm::angle(r1), 1e-3f);
    eng.RunFrames(30, DT);
    for (auto* l : {still, once, twice}) {
        ExpectVec(l->transform().Position(), at, 1e-5f);
        EXPECT_GT(std::fabs(glm::dot(l->transform().Rotation(), engine::math::Identity())), 1.0f - 1e-6f);
    }
}

// With nothing shaking a settled listener has nothing to do each frame, yet a move from outside (held at
// the floor) and a new floor still count at once.
TEST_F(ImpulseFixture, ASettledListenerStillTakesOutsideMovesAndANewFloor) {
    auto* cell = Listener(Vec3(1, 0, 0));
    eng.RunFrames(3, DT);
    cell->transform().SetPosition(Vec3(1, -7, 0));
    eng.Frame(DT);
    ExpectVec(cell->transform().Position(), Vec3(1, -5, 0), 1e-5f);
    // The outside move is remembered as given, and only the drawn height is held at the floor.
    EXPECT_FLOAT_EQ(cell->Position().y, -7.0f);
    eng.Frame(DT);
    // Lowering the floor shows whether -7 was really kept: the cell drops to -6, whereas a
    // listener that had adopted -5 as its own height would stay there.
    cell->MinY = -6.0f;
    eng.Frame(DT);
    ExpectVec(cell->transform().Position(), Vec3(1, -6, 0), 1e-5f);
}

TEST_F(ImpulseFixture, MovementByOthersIsKeptUnderTheImpulse) {
    auto* source = Source();
    source->Definition = Bump();
    auto* cell = Listener(Vec3(1, 0, 0));
    eng.Frame(DT);
    source->GenerateImpulse();
    // A deformer lifts the cell a little every frame while the impulse plays.
    for (int i = 0; i < 10; ++i) {
        // The lift is applied to a transform that already carries the impulse offset, so the
        // listener has to tell this movement from its own.
        cell->transform().Translate(Vec3(0, 0.1f, 0));
        eng.Frame(DT);
    }
    eng.RunFrames(30, DT);
    // Ten lifts of 0.1 add up to 1, and nothing of the impulse may remain on top.
    ExpectVec(cell->transform().Position(), Vec3(1, 1, 0), 1e-4f);
}

}  // namespace
}  // namespace cameratest
