// The ads chests on the shipped window: the draw's ranges, skins never given twice, and the offer from
// the window's first frame to its close.
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "skins/AdsChestsController.h"
#include "skins/AdsChestsWindowController.h"
#include "ui/RewardBurst.h"
#include "ui/WindowFixture.h"

namespace uitest {
namespace {

using namespace Quorlin::Casual::SDK::Mechanics;

// The fixture for the ads chests tests. Tests call Open() first to fill the two pointers, usually
// set Rewards next, and then drive the controller and window by hand. Rewarded ads are only
// recorded, so a test pays one out by calling pendingReward itself.
class AdsChestsTest : public WindowFixture {
protected:
    // Start() has to come first, since the controller and window are looked up among the objects
    // it puts in the scene. The method returns void because ASSERT_NE leaves by a plain return.
    void Open() {
        Start();
        chests = AdsChestsController::Instance();
        ASSERT_NE(chests, nullptr) << "the interface template places the ads chests";
        window = eng.FindObjectOfType<AdsChestsWindowController>();
        ASSERT_NE(window, nullptr);
        chests->GetIconForSkinSeam = [](int id) { return "skins/icons/skin_" + std::to_string(id) + ".png"; };
        // The callback is kept and not run, so each test decides whether the ad pays out, when,
        // and how many times.
        gm->Seams.ShowRewarded = [this](std::function<void()> onRewarded, AdsPlacement placement) {
            requests.push_back(placement);
            pendingReward = std::move(onRewarded);
        };
    }
    // Both ends of a pair are inclusive, and the order is that of Rewards, so index 2 is the third
    // reward.
    std::vector<std::pair<int, int>> Ranges() const {
        std::vector<std::pair<int, int>> r;
        for (const auto& reward : chests->Rewards) r.push_back({reward.MinimalChance, reward.MaximalChance});
        return r;
    }
    AdsChestsController* chests = nullptr;
    AdsChestsWindowController* window = nullptr;
};

TEST_F(AdsChestsTest, OwnedSkinsLeaveTheDrawBeforeItHappens) {
    Open();
    chests->Rewards = {{RewardType::Coins, 100, 60}, {RewardType::Coins, 300, 30}, {RewardType::Skin, 21, 10}};
    chests->InitializeChances();
    // The third number of a reward is its weight, and the ranges are laid end to end: 60 gives 0
    // to 59, 30 gives 60 to 89 and 10 gives 90 to 99.
    EXPECT_EQ(Ranges(), (std::vector<std::pair<int, int>>{{0, 59}, {60, 89}, {90, 99}}));
    int maxDraw = 0;
    // The skin answers to the draws 90 to 98, which are 9 of the 99 possible values. The loop ends
    // at the first hit, and the cap of 400 keeps a broken draw from looping forever.
    for (int i = 0; i < 400 && !gm->IsSkinUnlocked(21); ++i) {
        chests->GenerateReward();
        maxDraw = std::max(maxDraw, chests->LastDraw());
        EXPECT_LE(chests->LastDraw(), 98) << "the upper bound is never drawn";
    }
    ASSERT_TRUE(gm->IsSkinUnlocked(21)) << "the skin's range is reachable";
    EXPECT_EQ(gm->CurrentSkin, 10) << "a chest skin is owned, not put on";

    // The capture starts after the skin has been won, so it holds only what the later draws log.
    engine::LogCapture log;
    for (int i = 0; i < 300; ++i) {
        chests->GenerateReward();
        // Without the skin the weights add up to 60 + 30 = 90, so the ranges end at 89 and the
        // highest draw is 88.
        EXPECT_LE(chests->LastDraw(), 88);
    }
    // A used reward keeps its place in the list but gets a negative range, which no draw from 0
    // upwards can hit.
    EXPECT_EQ(Ranges()[2], (std::pair<int, int>{-1000000, -1000}));
    EXPECT_TRUE(log.Contains("Reward 2 21 was used"));
    EXPECT_FALSE(log.Contains("already unlocked")) << "a skin was granted twice";
    EXPECT_EQ(std::count(gm->UnlockedSkins.begin(), gm->UnlockedSkins.end(), 21), 1);
}

TEST_F(AdsChestsTest, TheOfferSkipsOnlyAfterItsDelayAndGrantsOneRewardPerAd) {
    UseAds();
    Open();
    // Weights of 1 and 1 give the ranges 0 to 0 and 1 to 1. The top value 1 is never drawn, so the
    // draw is 0 and the first reward wins. The second entry is there only to make this work.
    chests->Rewards = {{RewardType::Coins, 300, 1}, {RewardType::Coins, 0, 1}};  // the draw is always 300
    int coins = gm->CoinsCount;
    chests->ShowWindow();
    Run(1.5f);
    EXPECT_EQ(State(window->_animator), "ShowWindow");
    EXPECT_TRUE(window->_adsButton->activeSelf());
    EXPECT_FALSE(window->_skipButton->activeSelf()) << "no skipping in the first two seconds";
    // This brings the time since opening to 2.2 seconds, just past the delay.
    Run(0.7f);
    EXPECT_TRUE(window->_skipButton->activeSelf());

    window->ShowAds_GUIAction();
    ASSERT_EQ(requests.back(), AdsPlacement::ads_chests);
    EXPECT_FALSE(window->_adsButton->activeSelf());
    EXPECT_FALSE(window->_skipButton->activeSelf());
    // Calling a copy twice repeats the report of this same ad, whatever happens to pendingReward
    // in between.
    auto grant = pendingReward;
    grant();
    grant();  // the network reports the same ad twice
    EXPECT_EQ(gm->CoinsCount, coins + 300);
    EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt("coins", -1), coins + 300);
    EXPECT_EQ(window->_coinsCountText->Text, "300");
    EXPECT_TRUE(window->_tapToContinueButton->activeSelf());
    // The wait is longer than the skip delay, so a skip timer still running after the reward would
    // show up here.
    Run(3.0f);
    EXPECT_FALSE(window->_skipButton->activeSelf()) << "continuing replaces skipping once the reward is in";

    window->TapToContinue_GUIAction();
    Run(1.0f);
    EXPECT_EQ(State(window->_animator), "IdleWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "IdleWindow") << "closing hands on to the after-level flow";
}

// The coins the chest gave pop in from nothing past full size and settle, glints fly out and clear
// away, and the light behind keeps turning; a second chest bursts again from the start, and a skin
// comes out of it the same way.
TEST_F(AdsChestsTest, TheRewardBurstsOutOfTheChestAndSettles) {
    UseAds();
    Open();
    chests->Rewards = {{RewardType::Coins, 300, 1}, {RewardType::Coins, 0, 1}};
    engine::GameObject* reward = window->_coinsReward.Get();
    ASSERT_NE(reward, nullptr);
    RewardBurst* burst = nullptr;
    for (engine::GameObject* child : reward->transform().Children())
        if (!burst) burst = child->GetComponent<RewardBurst>();
    ASSERT_NE(burst, nullptr) << "the coins reward carries its burst";
    ASSERT_FALSE(burst->PopTargets.empty());
    engine::GameObject* icon = burst->PopTargets[0].Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(burst->Rays);
    // The mean distance of the burst's child objects from their anchor point. With no children it
    // gives 0, which avoids a division by zero.
    auto spread = [&] {
        float sum = 0.0f;
        int n = 0;
        for (engine::GameObject* child : burst->transform().Children())
            if (auto* rt = child->GetComponent<engine::RectTransform>()) {
                sum += std::hypot(rt->AnchoredPosition.x, rt->AnchoredPosition.y);
                ++n;
            }
        return n ? sum / static_cast<float>(n) : 0.0f;
    };

    // In each visit the samples fall 0.02, 0.12, 0.30 and 1.50 seconds after the reward: start,
    // early flight, overshoot and rest. The second visit fails if the scale or the glints are not
    // reset.
    for (int visit = 0; visit < 2; ++visit) {
        chests->ShowWindow();
        Run(0.5f);
        EXPECT_EQ(burst->Glints(), 0) << "nothing bursts before the chest opens";
        window->ShowAds_GUIAction();
        pendingReward();
        Run(0.02f);
        EXPECT_EQ(burst->Glints(), burst->Count) << "visit " << visit;
        EXPECT_LT(icon->transform().LocalScale().x, 0.3f) << "the coins start from nothing";
        Run(0.1f);
        const float early = spread();
        Run(0.18f);
        EXPECT_GT(icon->transform().LocalScale().x, 1.05f) << "the pop overshoots";
        EXPECT_GT(spread(), early + 20.0f) << "the glints fly outwards";
        const float turned = burst->Rays->RotationDeg;
        Run(1.2f);
        EXPECT_FLOAT_EQ(icon->transform().LocalScale().x, 1.0f) << "and settles at full size";
        EXPECT_EQ(burst->Glints(), 0) << "the glints are gone after their lifetime";
        EXPECT_EQ(burst->transform().Children().size(), 0u) << "their objects too";
        EXPECT_NE(burst->Rays->RotationDeg, turned) << "the light keeps turning";
        // The window is closed and given a second to finish, so that the next visit opens it
        // afresh.
        window->TapToContinue_GUIAction();
        Run(1.0f);
    }

    // A skin comes out the same way: the icon pops and its own glints fly.
    chests->ShowWindow();
    Run(0.5f);
    // The window is called directly, without a draw or an ad, because only the look of the skin
    // reward is tested here.
    window->RewardSkin("skins/icons/skin_30.png");
    engine::GameObject* skin = &window->_skinRewardIcon->gameObject();
    RewardBurst* skinBurst = nullptr;
    for (engine::GameObject* child : skin->transform().Children())
        if (!skinBurst) skinBurst = child->GetComponent<RewardBurst>();
    ASSERT_NE(skinBurst, nullptr) << "the skin reward carries its burst";
    Run(0.02f);
    EXPECT_EQ(skinBurst->Glints(), skinBurst->Count);
    EXPECT_LT(skin->transform().LocalScale().x, 0.3f);
    Run(1.5f);
    EXPECT_FLOAT_EQ(skin->transform().LocalScale().x, 1.0f);
    EXPECT_EQ(skinBurst->Glints(), 0);
}

TEST_F(AdsChestsTest, AnAdNeverWatchedStillLetsThePlayerSkip) {
    Open();
    chests->ShowWindow();
    Run(2.2f);
    window->ShowAds_GUIAction();  // nothing ever calls back
    // Asking for the ad hides the skip control, so a second full delay has to pass before it can
    // be expected back.
    Run(2.2f);
    EXPECT_TRUE(window->_skipButton->activeSelf());
    window->Skip_GUIAction();
    Run(1.0f);
    EXPECT_EQ(State(window->_animator), "IdleWindow");
}

TEST_F(AdsChestsTest, ComesAfterAWinOnItsLevelsBeforeThePrizeMachine) {
    UseAds();
    adsAvailable = true;
    config->AdsChestsMechanicEnabled = true;
    // The stored level is 2 after a single win, so with an interval of 2 the first win is enough
    // to bring the chests.
    config->ShowAdsChestsEveryLevels = 2;
    Open();
    PlayAndEnd(false);  // level 1 won: the stored level is now 2
    Run(gui->DelayForWinWindow + 0.5f);
    gui->NextLevel(false);
    Run(0.5f);
    EXPECT_EQ(State(window->_animator), "ShowWindow");
    // The main screen must not come to rest while the chests are still open in front of it.
    EXPECT_NE(State(gui->MainScreenAnimator), "IdleWindow");
}

}  // namespace
}  // namespace uitest
