// Haptic pulses from game events and from the two pulse trains, with the vibration switch on and off.
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "feedback/LongVibration.h"
#include "feedback/PowerUpVibration.h"
#include "feedback/VibrationController.h"
#include "flow/FlowFixture.h"

namespace {

using namespace Quorlin::Casual::SDK;
using engine::HapticType;

// The controller is a singleton that outlives each test, so the fixture lends it its own recorder.
// It does so after the base SetUp and before a test calls Start, so the events of the whole scene
// land in `haptics`.
class VibrationTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        engine::Device::SetHeadless(true);
        VibrationController::Instance().SetHaptics(&haptics);
    }
    void TearDown() override {
        // Must come before `haptics` is destroyed with the fixture, or the singleton would keep a
        // dangling pointer into the next test.
        VibrationController::Instance().SetHaptics(nullptr);
        FlowFixture::TearDown();
    }
    std::vector<HapticType> Types() const {
        std::vector<HapticType> out;
        for (const auto& r : haptics.Requests()) out.push_back(r.Type);
        return out;
    }
    // Frame times (game seconds) at which a train pulsed over `seconds` of 60 fps frames.
    template <class Step>
    std::vector<double> PulseTimes(double seconds, Step step) {
        std::vector<double> out;
        // Stamps requests with game time instead of real time, so the measured gaps depend only on
        // the simulated frames.
        haptics.SetClock([this] { return eng.Time().time; });
        // The engine advances before `step` runs, so each step sees the new frame's time. 6.0
        // seconds gives 360 frames and 0.5 gives 30.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            eng.RunFrames(1, 1.0f / 60.0f);
            step();
        }
        // Returns every request recorded so far, so a test that may have pulsed earlier has to
        // clear the recorder first.
        for (const auto& r : haptics.Requests()) out.push_back(r.Time);
        return out;
    }
    engine::Haptics haptics;
};

TEST_F(VibrationTest, GameEventsPulseTheCohortsTypesAndNothingWhileSwitchedOff) {
    Start();
    VibrationController& v = VibrationController::Instance();
    // Start, three coins and one key together give two Success pulses, so the amount of coins does
    // not multiply them. The failed level gives the Warning at the end.
    v.Initialize({HapticType::Success, HapticType::Warning, HapticType::Selection});
    gm->StartGame();
    gm->IncreaseCoins(3);
    gm->IncreaseKeys();
    v.VibrateSkinSelector();
    v.VibrateSkinSelector();
    v.VibrateCollect();  // the selector's triple blink
    gm->LevelCompleted(true, false);
    EXPECT_EQ(Types(), (std::vector<HapticType>{HapticType::Success, HapticType::Success, HapticType::Selection,
                                                HapticType::Selection, HapticType::Success, HapticType::Warning}));

    haptics.ClearRequests();
    gm->SwitchVibration();
    v.VibrateCollect();
    v.VibrateFailure();
    v.VibrateSkinSelector();
    v.Vibrate(HapticType::HeavyImpact);
    EXPECT_TRUE(haptics.Requests().empty());
}

TEST_F(VibrationTest, DefaultLongTrainPulsesEveryFifthOfASecondForFiveSeconds) {
    Start();
    LongVibration train;
    train.Activate();
    // Runs one second longer than the train lasts, so its expiry falls inside the loop.
    std::vector<double> times = PulseTimes(6.0, [&] { train.OnUpdate_Vibrate(); });
    ASSERT_GE(times.size(), 20u);
    // Five seconds at 0.2 apart allow 25 pulses at most. A pulse can only land on a frame, so a
    // gap may stretch by one frame of about 0.017, which the 0.02 tolerance below covers and which
    // lowers the total.
    EXPECT_LE(times.size(), 25u);
    EXPECT_GT(times.front(), 0.19);  // one gap after activation, not at once
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, 0.02) << i;
    EXPECT_FALSE(train.IsActive);
    EXPECT_LE(times.back(), times.front() + 5.0);
}

TEST_F(VibrationTest, PowerSetsTheGapAlongTheLineUnclampedAbove) {
    Start();
    PowerUpVibration power;
    power.Activate();
    power.OnUpdate_SetupPower(50.0f);
    EXPECT_NEAR(power.CurrentGap(), 0.08f, 1e-5);
    power.OnUpdate_SetupPower(200.0f);
    EXPECT_LT(power.CurrentGap(), 0.0f);

    // Above the range every frame pulses.
    haptics.ClearRequests();
    // Power 150 is set anew on each of the 30 frames; the bound of 29 leaves room for one frame
    // without a pulse.
    std::vector<double> times = PulseTimes(0.5, [&] { power.OnUpdate_SetupPower(150.0f); });
    EXPECT_GE(times.size(), 29u);
}

TEST_F(VibrationTest, TrainsKeepTheirTimersButStaySilentWhileSwitchedOff) {
    Start();
    gm->SwitchVibration();
    LongVibration train(1.0f, 0.1f, HapticType::LightImpact);
    PowerUpVibration power;
    train.Activate();
    power.Activate();
    // Used only to drive two seconds of frames; the returned times are ignored because no request
    // is expected.
    PulseTimes(2.0, [&] {
        train.OnUpdate_Vibrate();
        power.OnUpdate_SetupPower(100.0f);
    });
    EXPECT_TRUE(haptics.Requests().empty());
    EXPECT_FALSE(train.IsActive);  // ran out on time although nothing was felt
}

}  // namespace
