// The daily-rewards window on the shipped template: its tiles and buttons through the cycle's passes,
// the countdown and its format.
#include "WindowFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "ui/DailyDayController.h"
#include "ui/DailyWindowController.h"

namespace uitest {
namespace {

// Opens the window at a chosen day of the cycle with a clock and an ad that the tests drive: now
// is the current time, and pendingReward keeps the ad's callback until a test calls it.
class DailyRewardsTest : public WindowFixture {
protected:
    void Open(int currentDay, bool collectedYesterday) {
        Start();
        // Day 3 is the skin day: 13 is the skin granted on the first pass and 150 the coins paid
        // for it later. The other days hold their coins in the second value.
        gm->DailyRewards = {{false, 50, 0},  {false, 75, 0},  {true, 13, 150}, {false, 100, 0},
                            {false, 125, 0}, {false, 150, 0}, {false, 300, 0}};
        gm->CurrentDay = currentDay;
        // The lambda reads the member at each call, so a test moves time by assigning now.
        gm->Seams.LocalNow = [this] { return now; };
        // A last reward exactly 86400 seconds ago makes today's due. Without it, the game has no
        // earlier collection to wait for.
        if (collectedYesterday) gm->LastDailyReward = now.AddSeconds(-86400);
        daily = gui->DailiesWindow.Get();
        ASSERT_NE(daily, nullptr);
        daily->ShowRewardedSeam = [this](std::function<void()> onRewarded) { pendingReward = std::move(onRewarded); };
        gui->InitializeDailies(gm->DailyRewards);
        gui->ShowHideDailies(true);
        Run(0.3f);
    }
    bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeSelf(); }

    LocalDateTime now{2026, 12, 20, 12, 0, 0};
    DailyWindowController* daily = nullptr;
};

TEST_F(DailyRewardsTest, TheSkinDayOffersOneButtonOnTheFirstPassAndTripledCoinsLater) {
    Open(3, true);
    EXPECT_TRUE(Shown(daily->OneButtonGroup));
    EXPECT_FALSE(Shown(daily->ButtonsGroup));
    EXPECT_FALSE(Shown(daily->CounterGroup));
    // Days counts from zero, so index 2 is day 3.
    DailyDayController* day3 = daily->Days[2].Get();
    EXPECT_TRUE(Shown(day3->CarGroup)) << "still ahead in the first pass: shown as the skin";
    EXPECT_TRUE(Shown(day3->ActiveDayBG));
    EXPECT_EQ(day3->CoinsReward->Text, "150");
    EXPECT_FLOAT_EQ(daily->Days[0]->Canvas->Alpha, 0.7f) << "days before today are dimmed";
    EXPECT_FLOAT_EQ(daily->Days[4]->Canvas->Alpha, 1.0f);
    EXPECT_TRUE(Shown(daily->Days[0]->NotActiveDayBG));

    int coins = gm->CoinsCount;
    daily->GetReward(false);
    EXPECT_TRUE(gm->IsSkinUnlocked(13));
    EXPECT_EQ(gm->CoinsCount, coins);
    EXPECT_EQ(gm->CurrentDay, 4);
    EXPECT_TRUE(Shown(daily->CounterGroup)) << "collected: the countdown replaces the buttons";

    // Second pass, same tile: two buttons, the skin's coins, tripled by the ad (granted once).
    gm->CurrentDay = 10;
    now = now.AddSeconds(86400);
    daily->ReinitilizeWindow();
    EXPECT_TRUE(Shown(daily->ButtonsGroup));
    EXPECT_FALSE(Shown(daily->Days[2]->CarGroup));
    EXPECT_TRUE(Shown(daily->Days[2]->CoinsGroup));
    daily->GetReward(true);
    ASSERT_TRUE(pendingReward);
    EXPECT_EQ(gm->CurrentDay, 10) << "nothing until the ad is watched";
    // A copy stays callable even if the member changes during the grant. Calling it twice must pay
    // 3 * 150 = 450 once and advance the day once, from 10 to 11.
    auto grant = pendingReward;
    grant();
    grant();
    EXPECT_EQ(gm->CoinsCount, coins + 450);
    EXPECT_EQ(gm->CurrentDay, 11);
    auto& store = Quorlin::AppSDK::Core::GamePrefs::Store();
    EXPECT_EQ(store.GetInt("cday", -1), 11);
    EXPECT_EQ(store.GetString("lreward", ""), now.ToText());
}

TEST_F(DailyRewardsTest, TheCountdownReadsTheTimeLeftAndTheButtonsReturnWhenItRunsOut) {
    Open(1, false);
    ASSERT_TRUE(Shown(daily->ButtonsGroup)) << "never collected: due at once";
    daily->GetReward(false);
    ASSERT_TRUE(Shown(daily->CounterGroup));
    EXPECT_TRUE(daily->TimerStarted);
    EXPECT_EQ(daily->Counter->Text, "NEW IN 23:59:59");
    // The clock stands still here, so the two seconds come off through the frames that run.
    Run(2.0f);
    EXPECT_EQ(daily->Counter->Text, "NEW IN 23:59:57");

    // Six hours later the window opens on the time still left.
    gui->ShowHideDailies(false);
    EXPECT_FALSE(daily->TimerStarted) << "closing stops the countdown";
    // Opening works out the rest from the clock: 24 h after the collection less 6 h 5 min is
    // 17:55:00.
    now = now.AddSeconds(6 * 3600 + 5 * 60);
    gui->ShowHideDailies(true);
    EXPECT_EQ(daily->Counter->Text, "NEW IN 17:55:00");

    // The clock reaches the next day while the window is open: the countdown ends and the buttons return.
    now = now.AddSeconds(18 * 3600);
    daily->TimeLeft = 0.03f;
    Run(0.2f);
    EXPECT_TRUE(Shown(daily->ButtonsGroup));
    EXPECT_FALSE(Shown(daily->CounterGroup));
    EXPECT_FALSE(daily->TimerStarted);
}

TEST(DailyCountdownFormat, ShowsHoursMinutesSecondsWithoutWholeDays) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Fractions are cut, not rounded: 86399.9 reads 23:59:59. Whole days are dropped: 90061 is
    // 86400 + 3661 and reads 1:01:01. Hours have no leading zero.
    for (const Case& c : {Case{7 * 3600 + 5 * 60 + 9, "7:05:09"}, Case{86399.9, "23:59:59"}, Case{0, "0:00:00"},
                          Case{90061, "1:01:01"}, Case{-1, "0:0:-1"}, Case{59.5, "0:00:59"}}) {
        EXPECT_EQ(DailyWindowController::ConverToDateTime(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace uitest
