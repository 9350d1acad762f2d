/*
 * Checks that haptic pulses are recorded whether or not a device can play them. Each test builds
 * its own Haptics, calls Pulse and reads the outcome back through Requests and TotalRequests;
 * where times matter, a fake clock is set before the first pulse. The fixture's SetUp turns
 * headless mode on, and one test turns it off to reach the path that looks for a device.
 */
#include "engine/device/DeviceTestSupport.h"
#include "engine/device/Haptics.h"

namespace {

using engine::Haptics;
using engine::HapticType;

class HapticsTest : public devtest::DeviceTest {};

TEST_F(HapticsTest, HeadlessRecordsEveryRequestWithItsTimeAndPlaysNothing) {
    Haptics haptics;
    double now = 1.5;
    // The clock reads now by reference, so raising it after each pulse spaces the records: request
    // i gets 1.5 + 0.25 * i, and the ninth, i = 8, gets 3.5.
    haptics.SetClock([&] { return now; });
    // None and the repeated MediumImpact are in the list on purpose: neither silent nor duplicate
    // requests may be left out of the record.
    const std::vector<HapticType> asked = {HapticType::Selection,   HapticType::Success,     HapticType::Warning,
                                           HapticType::Failure,     HapticType::LightImpact, HapticType::MediumImpact,
                                           HapticType::HeavyImpact, HapticType::None,        HapticType::MediumImpact};
    for (HapticType type : asked) {
        haptics.Pulse(type);
        now += 0.25;
    }
    ASSERT_EQ(haptics.Requests().size(), asked.size());
    for (size_t i = 0; i < asked.size(); ++i) {
        EXPECT_EQ(haptics.Requests()[i].Type, asked[i]) << i;
        EXPECT_DOUBLE_EQ(haptics.Requests()[i].Time, 1.5 + 0.25 * static_cast<double>(i));
        EXPECT_FALSE(haptics.Requests()[i].Played);
    }
    EXPECT_FALSE(haptics.HasDevice());
    haptics.ClearRequests();
    EXPECT_TRUE(haptics.Requests().empty());
    EXPECT_EQ(haptics.TotalRequests(), 0u);
}

TEST_F(HapticsTest, WindowModeWithoutADeviceStillRecords) {
    // Base TearDown switches headless mode back on, so this does not leak into later tests.
    engine::Device::SetHeadless(false);
    Haptics haptics;
    haptics.Pulse(HapticType::HeavyImpact);
    haptics.Pulse(HapticType::None);
    ASSERT_EQ(haptics.Requests().size(), 2u);
    EXPECT_EQ(haptics.Requests()[0].Type, HapticType::HeavyImpact);
    EXPECT_FALSE(haptics.Requests()[1].Played);  // none never reaches a device
    // A machine running the tests may have a device attached, so the first pulse is held to "not
    // played" only when there is none.
    if (!haptics.HasDevice()) {
        EXPECT_FALSE(haptics.Requests()[0].Played);
    }
}

TEST_F(HapticsTest, RecordStaysBoundedUnderAPulseEveryFrame) {
    Haptics haptics;
    // With 100 pulses over the limit, those timed 0 to 99 fall out and the front one reads 100.0.
    // TotalRequests goes on counting the dropped ones.
    const size_t total = Haptics::MAX_RECORDED + 100;
    double now = 0;
    haptics.SetClock([&] { return now; });
    for (size_t i = 0; i < total; ++i) {
        now = static_cast<double>(i);
        haptics.Pulse(HapticType::LightImpact);
    }
    EXPECT_EQ(haptics.Requests().size(), Haptics::MAX_RECORDED);
    EXPECT_EQ(haptics.TotalRequests(), total);
    EXPECT_DOUBLE_EQ(haptics.Requests().front().Time, 100.0);  // the oldest are the ones dropped
    EXPECT_DOUBLE_EQ(haptics.Requests().back().Time, static_cast<double>(total - 1));
}

TEST_F(HapticsTest, ImpactsGrowInStrengthAndNoneIsSilent) {
    auto strength = [](HapticType t) {
        auto p = Haptics::PulseFor(t);
        // Strength is the sum of both frequencies times the duration, so it is zero when the
        // duration is zero or both frequencies are.
        return (static_cast<double>(p.LowFrequency) + p.HighFrequency) * p.DurationMs;
    };
    EXPECT_LT(strength(HapticType::LightImpact), strength(HapticType::MediumImpact));
    EXPECT_LT(strength(HapticType::MediumImpact), strength(HapticType::HeavyImpact));
    EXPECT_EQ(strength(HapticType::None), 0.0);
    for (HapticType t : {HapticType::Selection, HapticType::Success, HapticType::Warning, HapticType::Failure}) {
        EXPECT_GT(strength(t), 0.0) << engine::HapticTypeName(t);
    }
}

}  // namespace
