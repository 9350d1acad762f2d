// The stored progress and the economy: fresh install, write-through, skins and their text forms,
// prices, daily reward timing, keys and coins banking, accumulation, switches and damaged values.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "flow/FlowFixture.h"

namespace flowtest {

// The values a player has with an empty store. They live in memory only: the keys checked at the
// end must still be absent.
TEST_F(FlowFixture, FreshInstallValues) {
    GameManager& g = Start();
    EXPECT_EQ(g.CurrentLevel, 1);
    EXPECT_EQ(g.CurrentScore, 0);
    EXPECT_EQ(g.BestScore, 0);
    EXPECT_EQ(g.CoinsCount, 0);
    EXPECT_EQ(g.KeysCount, 0);
    EXPECT_EQ(g.CurrentSkin, 10);
    EXPECT_EQ(g.SecondarySkin, 100);
    EXPECT_EQ(g.UnlockedSkins, std::vector<int>{10});
    EXPECT_EQ(g.CurrentAccumulationProgress, 0);
    EXPECT_EQ(g.CurrentDay, 1);
    // With no claim stored, the first reward can be taken straight away.
    EXPECT_TRUE(g.IsDailyRewardAvailable());
    EXPECT_FALSE(g.VibrationMuted || g.SoundsMuted || g.MusicMuted);
    // Loading writes nothing.
    for (const char* key : {"clevel", "coins", "skins", "lreward", "cday"}) EXPECT_FALSE(Store().HasKey(key)) << key;
}

// Everything is stored before Start(), because that is where the values are read.
TEST_F(FlowFixture, StoredProgressIsLoaded) {
    Store().SetInt("clevel", 4);
    Store().SetInt("bscore", 30);
    Store().SetInt("coins", 250);
    Store().SetInt("keys", 2);
    Store().SetInt("cskin", 12);
    Store().SetInt("secskin", 31);
    Store().SetString("skins", "10,12,15");
    Store().SetInt("accprogress", 40);
    Store().SetInt("cday", 3);
    Store().SetString("lreward", "2024-03-10 11:00:00");
    GameManager& g = Start();
    EXPECT_EQ(g.CurrentLevel, 4);
    EXPECT_EQ(g.BestScore, 30);
    EXPECT_EQ(g.CoinsCount, 250);
    EXPECT_EQ(g.KeysCount, 2);
    EXPECT_EQ(g.CurrentSkin, 12);
    EXPECT_EQ(g.SecondarySkin, 31);
    EXPECT_EQ(g.UnlockedSkins, (std::vector<int>{10, 12, 15}));
    EXPECT_EQ(g.CurrentAccumulationProgress, 40);
    EXPECT_EQ(g.CurrentDay, 3);
    EXPECT_EQ(g.LastDailyReward, (LocalDateTime{2024, 3, 10, 11, 0, 0}));
    EXPECT_FALSE(g.IsDailyRewardAvailable());  // claimed an hour ago
}

// Skins are stored in two forms. The short one lists owned indices, "10,12"; the long one adds the
// state, so "10-2-1-1-0" is skin 10 with colour 2 in use and the first and second colours
// unlocked, the third not. StringToSkinsList reads both and keeps just the index.
TEST_F(FlowFixture, SkinsTextForms) {
    EXPECT_EQ(GameManager::StringToSkinsList("10-2-1-1-0,12-1-1-0-0"), (std::vector<int>{10, 12}));
    EXPECT_EQ(GameManager::StringToSkinsList("10,12,15"), (std::vector<int>{10, 12, 15}));
    EXPECT_EQ(GameManager::SkinStateToString({2, true, true, false}, 10), "10-2-1-1-0");
    EXPECT_EQ(GameManager::SkinsListToString({10, 12, 15}), "10,12,15");

    auto dict = GameManager::StringToSkinsDictionary("10-2-1-1-0,12-3-1-0-2");
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict[10], (SkinState{2, true, true, false}));
    EXPECT_FALSE(dict[12].ThirdColor);  // a flag is set only by exactly 1

    engine::LogCapture log;
    auto dup = GameManager::StringToSkinsDictionary("10-2-1-1-0,10-3-1-1-1");
    EXPECT_EQ(dup[10].CurrentColor, 2);  // the first occurrence stays
    EXPECT_TRUE(log.Contains("Dublicated skin index found: 10"));
}

// The price is 100 for each owned common skin, at least 100 and at most 600: two owned give 200,
// six give 600, and a seventh changes nothing.
TEST_F(FlowFixture, SkinPriceGrowsWithOwnedCommonSkinsUpToTheCap) {
    GameManager& g = Start();
    struct Case {
        std::vector<int> owned;
        int price;
    };
    for (const Case& c : std::vector<Case>{{{10}, 100},
                                           {{10, 11}, 200},
                                           {{10, 20}, 100},  // a prize-machine skin is not common
                                           {{10, 11, 12, 13, 14, 15}, 600},
                                           {{10, 11, 12, 13, 14, 15, 16}, 600},
                                           {{}, 100}}) {
        g.UnlockedSkins = c.owned;
        EXPECT_EQ(g.GetCurrentSkinCost(false), c.price) << c.owned.size();
    }
    // The list is still empty from the last case, yet this price is 1800, so it does not drop with
    // the number of skins owned.
    EXPECT_EQ(g.GetCurrentSkinCost(true), 1800);
}

// Without the catalogue there is no telling which skins are common, so the count falls back to 1.
// Three owned skins then cost 100 where they would otherwise cost 300.
TEST_F(FlowFixture, SkinPriceWithoutCatalogueLogsAndCountsOne) {
    GameManager& g = Start();
    engine::GameObject::Destroy(&SkinsController::Instance()->gameObject());
    eng.RunFrames(1, 0.02f);
    engine::LogCapture log;
    g.UnlockedSkins = {10, 11, 12};
    EXPECT_EQ(g.GetCurrentSkinCost(false), 100);
    EXPECT_TRUE(log.Contains("GetCountUnlockedCommonSkins critical error"));
}

// Buying takes the coins and stores the rest, but adds no skin; UnlockSkin is a separate step.
// After 150 - 100 = 50 the second purchase is refused and the coins stay untouched.
TEST_F(FlowFixture, BuyingAndUnlockingSkins) {
    Store().SetInt("coins", 150);
    GameManager& g = Start();
    EXPECT_TRUE(g.BuySkin(false));  // 100 with one common skin
    EXPECT_EQ(g.CoinsCount, 50);
    EXPECT_EQ(Store().GetInt("coins", -1), 50);
    EXPECT_FALSE(g.BuySkin(false));
    EXPECT_EQ(g.CoinsCount, 50);

    g.UnlockSkin(13, false);
    EXPECT_EQ(Store().GetString("skins", ""), "10,13");
    engine::LogCapture log;
    // A repeated unlock is logged and leaves the list without a duplicate.
    g.UnlockSkin(13, false);
    EXPECT_TRUE(log.Contains("Requested skin is already unlocked"));
    EXPECT_EQ(g.UnlockedSkins, (std::vector<int>{10, 13}));
}

// Follows the stored text as it moves from the short form to the long one once a colour is
// involved. The long form then has to carry ownership as well, or owned skins would be lost at the
// next load.
TEST_F(FlowFixture, ColoursAreStoredWithoutLosingOwnedSkins) {
    GameManager& g = Start();
    g.UnlockSkin(12, false);
    EXPECT_TRUE(g.IsColorUnlocked(12, 1));
    EXPECT_FALSE(g.IsColorUnlocked(12, 2));
    g.UnlockColor(12, 2);
    g.SwitchColor(12, 2);
    // Skin 10 was not touched, so it is written with its defaults, first colour in use and
    // unlocked. Skin 12 has colour 2 in use and two colours unlocked.
    EXPECT_EQ(Store().GetString("skins", ""), "10-1-1-0-0,12-2-1-1-0");
    // Unlocking another skin keeps the colours (the dictionary form carries ownership too).
    g.UnlockSkin(14, false);
    EXPECT_EQ(Store().GetString("skins", ""), "10-1-1-0-0,12-2-1-1-0,14-1-1-0-0");
    EXPECT_EQ(GameManager::StringToSkinsList(Store().GetString("skins", "")), (std::vector<int>{10, 12, 14}));

    engine::LogCapture log;
    g.UnlockColor(15, 3);  // not owned: refused, nothing stored
    EXPECT_TRUE(log.Contains("UnlockColor refused"));
    EXPECT_FALSE(g.IsColorUnlocked(15, 3));
    EXPECT_EQ(Store().GetString("skins", ""), "10-1-1-0-0,12-2-1-1-0,14-1-1-0-0");

    // A new launch reads the states back.
    g.InitializePlayerSettings();
    EXPECT_TRUE(g.IsColorUnlocked(12, 2));
    EXPECT_EQ(g.GetSkinState(12).CurrentColor, 2);
}

TEST_F(FlowFixture, DailyRewardFollowsTheDayCycleAndThe24HourRule) {
    GameManager& g = Start();
    // The first field says whether the reward is a skin. If not, the second is the number of
    // coins; if so, it is the skin index and the third is what is paid when that skin is already
    // owned.
    g.DailyRewards = {{false, 30, 0}, {true, 12, 50}, {false, 40, 0}};
    // Late in the evening, so that a change of date and a full 24 hours fall far apart.
    now = {2024, 3, 10, 23, 0, 0};
    g.GetDailyReward(false);  // day 1: 30 coins
    EXPECT_EQ(g.CoinsCount, 30);
    EXPECT_EQ(Store().GetInt("cday", -1), 2);
    EXPECT_EQ(Store().GetString("lreward", ""), "2024-03-10 23:00:00");

    now = {2024, 3, 11, 0, 0, 1};  // past midnight: not yet
    EXPECT_FALSE(g.IsDailyRewardAvailable());
    // Claiming too early is ignored: the day stays at 2.
    g.GetDailyReward(false);
    EXPECT_EQ(g.CurrentDay, 2);
    now = {2024, 3, 11, 22, 59, 59};
    EXPECT_FALSE(g.IsDailyRewardAvailable());
    // Exactly 24 hours after the claim is enough; one second less, tested above, is not.
    now = {2024, 3, 11, 23, 0, 0};
    EXPECT_TRUE(g.IsDailyRewardAvailable());

    g.GetDailyReward(true);  // day 2: the skin, no multiplier
    EXPECT_TRUE(g.IsSkinUnlocked(12));
    EXPECT_EQ(g.CoinsCount, 30);

    // Day 3 pays 40. Day 4 starts the three-entry cycle again and pays the 30 of the first entry.
    for (int day = 3; day <= 4; ++day) {
        now = now.AddSeconds(86400);
        g.GetDailyReward(false);
    }
    now = now.AddSeconds(86400);
    g.GetDailyReward(true);  // day 5: second pass, the skin's alternative coins times 3
    // Day 1, day 3, day 4, then 50 * 3 for the skin owned since day 2, 250 in all.
    EXPECT_EQ(g.CoinsCount, 30 + 40 + 30 + 150);
    EXPECT_EQ(Store().GetInt("coins", -1), g.CoinsCount);
    // The day number itself keeps growing past the end of the cycle; only the choice of reward
    // wraps round.
    EXPECT_EQ(g.CurrentDay, 6);
}

TEST_F(FlowFixture, DailySkinAlreadyOwnedPaysItsCoins) {
    GameManager& g = Start();
    g.DailyRewards = {{true, 12, 50}};
    g.UnlockSkin(12, false);
    g.GetDailyReward(false);
    EXPECT_EQ(g.CoinsCount, 50);
}

// The cap applies twice, to the keys collected in a run and to the total when they are banked.
TEST_F(FlowFixture, KeysAreCappedAndNeverNegative) {
    prize->MaxKeysCount = 3;
    Store().SetInt("keys", 2);
    GameManager& g = Start();
    g.IncreaseKeys();  // game over: ignored
    EXPECT_EQ(g.CurrentKeysCollected, 0);
    g.StartGame();
    for (int i = 0; i < 4; ++i) g.IncreaseKeys();
    // Four pickups count as three. Banking them on top of the stored 2 would make 5, which the cap
    // brings down to 3.
    EXPECT_EQ(g.CurrentKeysCollected, 3);
    g.SaveCollectedKeys();
    EXPECT_EQ(g.KeysCount, 3);
    EXPECT_EQ(Store().GetInt("keys", -1), 3);

    engine::LogCapture log;
    // Three decreases empty the count; the fourth is refused with a log entry and zero is what
    // stays stored.
    for (int i = 0; i < 4; ++i) g.DecreaseKeys();
    EXPECT_EQ(g.KeysCount, 0);
    EXPECT_EQ(Store().GetInt("keys", -1), 0);
    EXPECT_TRUE(log.Contains("Keys decreasing failed: result value is less than zero"));
    g.DecreaseAdsKeys();
    EXPECT_EQ(g.AdsKeysCount, 0);
}

// Coins pass through three stages: collected during play, optionally multiplied, then banked.
// Pickups before StartGame() do not count.
TEST_F(FlowFixture, CoinsAreBankedMultipliedOrPlain) {
    GameManager& g = Start();
    g.IncreaseCoins(true);  // game over: ignored
    EXPECT_EQ(g.CurrentCoinsCollected, 0);
    g.StartGame();
    g.IncreaseCoins(true);
    g.IncreaseCoins(false);
    EXPECT_EQ(g.CurrentCoinsCollected, 22);
    EXPECT_FALSE(Store().HasKey("coins"));  // collected coins stay in memory
    // Asking for the multiplied amount, 22 * 3, changes nothing yet; SaveCollectedCoins(true)
    // banks it.
    EXPECT_EQ(g.GetMultipliedCurrentCoinsCount(), 66);
    g.SaveCollectedCoins(true);
    EXPECT_EQ(g.CoinsCount, 66);
    EXPECT_EQ(Store().GetInt("coins", -1), 66);
    g.GetFreeCoins();
    EXPECT_EQ(Store().GetInt("coins", -1), 166);
}

TEST_F(FlowFixture, DelayedCoinsAreStoredAtOnceAndCountedUp) {
    GameManager& g = Start();
    // The full sum goes to the store immediately while CoinsCount catches up over the following
    // frames, so ending the game in between loses nothing.
    g.IncreaseCoinsAndSaveDelayed(10, g.transform());
    EXPECT_EQ(Store().GetInt("coins", -1), 10);
    // A purchase during the count-up must not drop the coins still to be counted.
    g.CoinsCount = 0;
    // Saving has to include the coins still being counted: 0 in memory plus 10 outstanding.
    // Writing CoinsCount alone would overwrite the stored 10.
    g.SaveCollectedCoins(false);
    EXPECT_EQ(Store().GetInt("coins", -1), 10);
    eng.RunFrames(15, 0.02f);
    EXPECT_EQ(g.CoinsCount, 10);
    EXPECT_EQ(Store().GetInt("coins", -1), 10);
}

// Equal limits take the chance out of the step: 95 + 10 would be 105 and is cut to 100.
TEST_F(FlowFixture, AccumulationIsCappedAt100) {
    config->MinPercentForAccumulation = 10;
    config->MaxPercentForAccumulation = 10;
    Store().SetInt("accprogress", 95);
    GameManager& g = Start();
    EXPECT_EQ(g.AccumulatePoints(), 100);
    EXPECT_EQ(Store().GetInt("accprogress", -1), 100);

    // With this flag the unlocked skin also goes into the secondary slot, and the progress starts
    // again from 0.
    config->UseSecondarySlotForAccumulatedSkins = true;
    g.UnlockAccumulatedSkin(16);
    EXPECT_TRUE(g.IsSkinUnlocked(16));
    EXPECT_EQ(Store().GetInt("secskin", -1), 16);
    EXPECT_EQ(Store().GetInt("accprogress", -1), 0);
}

// Progress is reset before each draw, so the returned total is the step itself and can be held
// against the limits 7 and 17.
TEST_F(FlowFixture, AccumulationStepsStayInTheInclusiveRange) {
    GameManager& g = Start();
    for (int i = 0; i < 200; ++i) {
        g.CurrentAccumulationProgress = 0;
        int v = g.AccumulatePoints();
        ASSERT_GE(v, 7);
        ASSERT_LE(v, 17);
    }
}

TEST_F(FlowFixture, AccumulationStepsFollowTheSeed) {
    GameManager& g = Start();
    auto steps = [&](uint64_t seed) {
        engine::Random::Seed(seed);
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            // Without the reset the total would reach the cap of 100 within the 20 draws, and runs
            // from different seeds would end alike.
            g.CurrentAccumulationProgress = 0;
            out.push_back(g.AccumulatePoints());
        }
        return out;
    };
    const std::vector<int> first = steps(1);
    EXPECT_EQ(steps(1), first);
    EXPECT_NE(steps(2), first);
}

// The stored 2 counts as not muted, so switching sounds gives 1. Vibration goes from 1 to 0, and
// music, with nothing stored, becomes 1.
TEST_F(FlowFixture, SwitchesAreMutedOnlyByExactlyOne) {
    Store().SetInt("vibration", 1);
    Store().SetInt("sound", 2);
    GameManager& g = Start();
    EXPECT_TRUE(g.VibrationMuted);
    EXPECT_FALSE(g.SoundsMuted);
    g.SwitchVibration();
    g.SwitchMusic();
    g.SwitchSounds();
    EXPECT_EQ(Store().GetInt("vibration", -1), 0);
    EXPECT_EQ(Store().GetInt("music", -1), 1);
    EXPECT_EQ(Store().GetInt("sound", -1), 1);
}

// Each damaged value falls back on its own: the keys still load, and the skins text loses just its
// bad piece. Leaving the stored text as it was keeps it available for a later run.
TEST_F(FlowFixture, DamagedStoredValuesFallBackForThisRunAndAreNotRewritten) {
    Store().SetString("clevel", "abc");
    // Digits followed by other characters are rejected whole, not read as 12.
    Store().SetString("coins", "12x");
    Store().SetString("skins", "10,zz,12");
    Store().SetString("lreward", "31/12/2023 11:00 PM");
    Store().SetInt("keys", 2);
    engine::LogCapture log;
    GameManager& g = Start();
    EXPECT_EQ(g.CurrentLevel, 1);
    EXPECT_EQ(g.CoinsCount, 0);
    EXPECT_EQ(g.KeysCount, 2);
    EXPECT_EQ(g.UnlockedSkins, (std::vector<int>{10, 12}));
    EXPECT_TRUE(g.IsDailyRewardAvailable());
    // An unreadable claim time becomes the earliest date, which is why the reward counts as
    // available.
    EXPECT_EQ(g.LastDailyReward, LocalDateTime::Earliest());
    EXPECT_TRUE(log.Contains("\"clevel\""));
    EXPECT_TRUE(log.Contains("\"coins\""));
    EXPECT_TRUE(log.Contains("zz"));
    EXPECT_TRUE(log.Contains("lreward"));
    // Nothing was written back while loading.
    EXPECT_EQ(Store().GetString("clevel", ""), "abc");
    EXPECT_EQ(Store().GetString("skins", ""), "10,zz,12");
    EXPECT_EQ(Store().GetString("lreward", ""), "31/12/2023 11:00 PM");
}

// Text is taken as a number only if all of it is one and it fits an int; otherwise the usual
// default applies, 0 for keys and 1 for the day.
TEST_F(FlowFixture, NumbersKeptAsTextAreReadAsTheNumber) {
    Store().SetString("coins", "340");
    Store().SetString("clevel", "7");
    Store().SetString("keys", "2 ");           // not exactly a number
    Store().SetString("cday", "99999999999");  // outside int range
    GameManager& g = Start();
    EXPECT_EQ(g.CoinsCount, 340);
    EXPECT_EQ(g.CurrentLevel, 7);
    EXPECT_EQ(g.KeysCount, 0);
    EXPECT_EQ(g.CurrentDay, 1);
    EXPECT_EQ(Store().GetString("coins", ""), "340");
    g.IncreaseCoinsAndSave(10);  // changed on purpose: now stored as the number it is
    EXPECT_EQ(Store().GetInt("coins"), 350);
}

// No piece of this text yields an index, and a player must own at least one skin, so the list
// falls back to skin 10.
TEST_F(FlowFixture, UnreadableSkinsTextOwnsTheFirstSkin) {
    Store().SetString("skins", "garbage,,-");
    GameManager& g = Start();
    EXPECT_EQ(g.UnlockedSkins, std::vector<int>{10});
}

// The text form is strict, with fixed widths and real calendar dates, so that whatever ToText
// writes can be read back unchanged.
TEST(LocalDateTimeTest, TextRoundTripAndRejectsOtherForms) {
    LocalDateTime t{2024, 2, 29, 23, 5, 9};
    EXPECT_EQ(t.ToText(), "2024-02-29 23:05:09");
    EXPECT_EQ(LocalDateTime::Parse(t.ToText()), t);
    EXPECT_EQ(LocalDateTime::Parse(LocalDateTime::Earliest().ToText()), LocalDateTime::Earliest());
    // In turn: empty text, 29 February outside a leap year, month 13, hour 24, a one-digit month,
    // a T as separator and a month-first date with a 12-hour clock.
    for (const char* bad : {"", "2023-02-29 10:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                            "2024-1-01 00:00:00", "2024-01-01T00:00:00", "12/31/2023 11:00:00 PM"})
        EXPECT_FALSE(LocalDateTime::Parse(bad)) << bad;
    // 2024 is a leap year, so a day after 29 February is 1 March; the next check carries one
    // second through all six fields.
    EXPECT_EQ(t.AddSeconds(86400), (LocalDateTime{2024, 3, 1, 23, 5, 9}));
    EXPECT_EQ((LocalDateTime{1999, 12, 31, 23, 59, 59}.AddSeconds(1)), (LocalDateTime{2000, 1, 1, 0, 0, 0}));
}

}  // namespace flowtest
