// The prize machine on the shipped window: the visit's draws, key spending, the ad refills and the way
// back to the main screen.
#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "frame/PrizeMachinePreset.h"
#include "skins/PrizeComponent.h"
#include "skins/PrizeMachineController.h"
#include "skins/PrizeMachineWindowController.h"
#include "ui/WindowFixture.h"

namespace uitest {
namespace {

using Quorlin::Casual::SDK::Mechanics::PrizeComponent;
using Quorlin::Casual::SDK::Mechanics::PrizeMachineController;
using Quorlin::Casual::SDK::Mechanics::PrizeMachinePreset;
using Quorlin::Casual::SDK::Mechanics::PrizeMachineWindowController;

// The one skin the tests offer. OpenBox reports it as -1, so this number never mixes with coin
// amounts.
constexpr int PRIZE_SKIN = 20;

// The fixture for the prize machine tests. Open() starts the game, gives the controller a preset
// built by the test and opens one visit; OpenBox() then plays the boxes one at a time. Rewarded
// ads are held in pendingReward until a test pays them out.
class PrizeMachineTest : public WindowFixture {
protected:
    // Each pair is a coin amount and its weight. The seams are set before ShowPrizeMachine()
    // because the visit asks them whether a skin is on offer. On return the window has had half a
    // second to open.
    void Open(std::vector<std::pair<int, int>> coinsAndWeights, bool skinOnOffer) {
        Start();
        preset = std::make_shared<PrizeMachinePreset>();
        for (auto [coins, weight] : coinsAndWeights) preset->GoldRewards.push_back({coins, weight});
        controller = PrizeMachineController::Instance();
        ASSERT_NE(controller, nullptr) << "the interface template places the prize machine";
        window = eng.FindObjectOfType<PrizeMachineWindowController>();
        ASSERT_NE(window, nullptr);
        controller->Initialize(preset);
        // An empty optional means that no skin is on offer. The flag is captured by value because
        // the lambda outlives this call.
        controller->Seams.RequestSkinForReward = [skinOnOffer]() -> std::optional<int> {
            return skinOnOffer ? std::optional<int>(PRIZE_SKIN) : std::nullopt;
        };
        controller->Seams.GetIconForSkin = [](int id) { return "skins/icons/skin_" + std::to_string(id) + ".png"; };
        gm->Seams.ShowRewarded = [this](std::function<void()> onRewarded, AdsPlacement placement) {
            requests.push_back(placement);
            pendingReward = std::move(onRewarded);
        };
        controller->ShowPrizeMachine();
        Run(0.5f);
    }

    // What one box gave: its coins, or -1 for the skin.
    int OpenBox(int index) {
        // The result is read from what the box shows the player and not from the controller, so a
        // wrong label fails the test as well. The short run lets the box show its prize first.
        PrizeComponent* box = window->_prizeComponents[index].Get();
        box->ClickToPrize_GUIAction();
        Run(0.1f);
        if (box->SkinIconObject->activeSelf()) return -1;
        return std::stoi(box->CoinsCountText->Text);
    }

    std::string WindowState() const { return window->_animator->GetCurrentStateName(); }

    std::shared_ptr<PrizeMachinePreset> preset;
    PrizeMachineController* controller = nullptr;
    PrizeMachineWindowController* window = nullptr;
};

// The amounts all differ, so the same number seen twice in a visit means a repeated prize. There
// are nine of them for nine boxes, which leaves eight once a skin takes one place.
const std::vector<std::pair<int, int>> NINE_PRIZES = {{10, 40}, {20, 30}, {30, 15}, {40, 10}, {50, 5},
                                                      {60, 40}, {70, 30}, {80, 15}, {90, 10}};

TEST_F(PrizeMachineTest, RangesTileTheRemainingPrizesAndTheSkinFollows) {
    Open({{100, 50}, {200, 30}, {300, 20}}, false);
    controller->InitializeChances();
    auto ranges = [&] {
        std::vector<std::pair<int, int>> r;
        for (const auto& g : controller->GoldRewards()) r.push_back({g.MinimalChance, g.MaximalChance});
        r.push_back({controller->MinimalChanceForSkin(), controller->MaximalChanceForSkin()});
        return r;
    };
    // The weights 50, 30 and 20 cover 0 to 99, and the last pair is the skin's, which starts at
    // 100. It is laid out even though no skin is on offer.
    EXPECT_EQ(ranges(), (std::vector<std::pair<int, int>>{{0, 49}, {50, 79}, {80, 99}, {100, 109}}));

    // With a skin on offer one prize gives way to it; whichever it is, the rest still tile from 0.
    controller->Seams.RequestSkinForReward = [] { return std::optional<int>(PRIZE_SKIN); };
    // A new visit is needed for the changed seam to count, since the fixture's visit was opened
    // without a skin.
    controller->ShowPrizeMachine();
    controller->InitializeChances();
    // Here next is where the following unused range must start. If the 200 coin prize gives way,
    // the ranges are 0 to 49 for 100 coins, 50 to 69 for 300 coins, and the skin from 70.
    int used = 0, next = 0;
    for (const auto& g : controller->GoldRewards()) {
        if (g.AlreadyUsed) {
            ++used;
            EXPECT_LT(g.MaximalChance, 0) << "a used prize is outside every draw";
            // Skipping without moving next is what checks that a used prize leaves no gap.
            continue;
        }
        EXPECT_EQ(g.MinimalChance, next);
        EXPECT_EQ(g.MaximalChance, next + g.Weight - 1);
        next = g.MaximalChance + 1;
    }
    EXPECT_EQ(used, 1);
    EXPECT_EQ(controller->MinimalChanceForSkin(), next);
    EXPECT_EQ(controller->MaximalChanceForSkin(), next + preset->WeightForSkin - 1);
}

TEST_F(PrizeMachineTest, AVisitGivesEachCoinPrizeAndTheSkinAtMostOnce) {
    Open(NINE_PRIZES, true);
    for (int visit = 0; visit < 12; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // A fixed seed for each visit makes the twelve different runs repeatable, and the trace
        // above names the visit that failed.
        engine::Random::Seed(100 + visit);
        // Three keys and two refills of three make nine, one for each box. The refills fall due
        // before boxes 3 and 6.
        gm->KeysCount = 3;
        controller->ShowPrizeMachine();
        Run(0.4f);
        int coinsBefore = gm->CoinsCount;
        // A multiset keeps repeated amounts, so comparing its size with that of a plain set
        // reveals them afterwards.
        std::multiset<int> given;
        int skins = 0, total = 0;
        for (int box = 0; box < 9; ++box) {
            if (gm->KeysCount + gm->AdsKeysCount == 0) {
                // Running out of keys with no refill left would make the remaining boxes
                // impossible to open, so the visit stops here.
                ASSERT_LT(controller->RewardedAdsShownCount(), preset->RewardedAdsCount);
                gm->OnKeysRewardedSuccess();  // a refill ad watched
            }
            // For a coin prize the insert below is only the initializer of the if, whose condition
            // is the constant true. Every coin prize is therefore both recorded and added to the
            // total.
            int got = OpenBox(box);
            if (got < 0) ++skins;
            else if (given.insert(got); true) total += got;
            // The limit is at least 1, so a draw of 0 is still accepted when the skin's range ends
            // at 0 or below.
            EXPECT_GE(controller->LastDraw(), 0);
            EXPECT_LT(controller->LastDraw(), std::max(controller->MaximalChanceForSkin(), 1))
                << "the upper bound is never drawn";
        }
        EXPECT_EQ(skins, 1) << "eight coin prizes are left beside the skin, so the ninth box gives it";
        EXPECT_EQ(std::set<int>(given.begin(), given.end()).size(), given.size()) << "a coin prize repeated";
        EXPECT_TRUE(gm->IsSkinUnlocked(PRIZE_SKIN));
        Run(3.0f);  // the coins fly to the counter
        EXPECT_EQ(gm->CoinsCount - coinsBefore, total);
        EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt("coins", -1), gm->CoinsCount);
        // The skin is taken away again so that the next visit can offer it, and so that its unlock
        // check cannot pass on an earlier visit's grant.
        gm->UnlockedSkins.erase(std::remove(gm->UnlockedSkins.begin(), gm->UnlockedSkins.end(), PRIZE_SKIN),
                                gm->UnlockedSkins.end());
    }
}

TEST_F(PrizeMachineTest, EachBoxsKeyAndItsPrizeAreOneCommit) {
    // Whatever commit a kill follows, the keys spent and the prizes stored match: a key gone with its
    // prize missing (coins still flying, a skin not yet stored) would be a prize lost.
    engine::Random::Seed(7);
    Open(NINE_PRIZES, true);
    auto& store = Quorlin::AppSDK::Core::GamePrefs::Store();
    // The store and the live counters are set to the same values, so every commit can be compared
    // with a known start.
    store.SetInt("keys", 3);
    store.SetInt("coins", 0);
    gm->KeysCount = 3;
    gm->CoinsCount = 0;
    struct State {
        int keys, coins;
        bool skin;
    };
    std::vector<State> states;
    // The observer is set after the preparation above, whose writes must not count as box commits.
    // It captures locals by reference, so it is removed again before they go out of scope.
    store.SetCommitObserver([&] {
        states.push_back({store.GetInt("keys", -1), store.GetInt("coins", -1),
                          store.GetString("skins", "").find("20") != std::string::npos});
    });
    std::vector<int> prizes;
    for (int box = 0; box < 3; ++box) prizes.push_back(OpenBox(box));
    store.SetCommitObserver(nullptr);
    // This has to stop the test on failure, because the loop below indexes states by box.
    ASSERT_EQ(states.size(), 3u) << "one commit per box";
    int coins = 0;
    bool skin = false;
    // The expected values are running totals: after boxes giving 10, the skin and 30, the stored
    // coins must read 10, 10 and 40, and the keys 2, 1 and 0.
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE("box " + std::to_string(box));
        if (prizes[box] < 0) skin = true;
        else coins += prizes[box];
        EXPECT_EQ(states[box].keys, 2 - box);
        EXPECT_EQ(states[box].coins, coins) << "the coins are stored with their key, before they fly";
        EXPECT_EQ(states[box].skin, skin);
    }
}

TEST_F(PrizeMachineTest, WeightsAtTheEdgesOfIntKeepTheDrawInRange) {
    // A preset past the content check (INT_MIN and INT_MAX weights) must still draw without overflow.
    Open({{10, INT_MIN}, {20, INT_MAX}, {30, INT_MAX}}, true);
    // With the skin at INT_MAX too, adding up the weights in an int would overflow: two of them
    // already make 4294967294.
    preset->WeightForSkin = INT_MAX;
    controller->InitializeChances();
    // The + 1 admits an empty range, whose end lies one below its start, as in 0 to -1. Anything
    // more inverted fails.
    for (const auto& g : controller->GoldRewards()) EXPECT_LE(g.MinimalChance, g.MaximalChance + 1);
    EXPECT_GE(controller->MaximalChanceForSkin(), controller->MinimalChanceForSkin() - 1);
    gm->KeysCount = 3;
    // One coin prize gives way to the skin, which leaves three prizes for three boxes. Coins or -1
    // are both fine; 0 would mean an empty box.
    for (int box = 0; box < 3; ++box) EXPECT_NE(OpenBox(box), 0);
}

TEST_F(PrizeMachineTest, WithoutASkinEveryBoxGivesCoinsAndThePreviewIsHidden) {
    Open(NINE_PRIZES, false);
    EXPECT_FALSE(window->_skinReward->activeSelf());
    gm->KeysCount = 3;
    // Above 0 also rules out -1, the value OpenBox gives for a skin.
    for (int box = 0; box < 3; ++box) EXPECT_GT(OpenBox(box), 0);
}

TEST_F(PrizeMachineTest, SavedKeysGoFirstThenAdKeysThenTheAdOfferOrContinue) {
    adsAvailable = true;
    Open(NINE_PRIZES, true);
    // Two saved keys and one ad key tell the two counters apart: the first box must lower only the
    // saved one.
    gm->KeysCount = 2;
    gm->AdsKeysCount = 1;
    OpenBox(0);
    EXPECT_EQ(gm->KeysCount, 1);
    EXPECT_EQ(gm->AdsKeysCount, 1);
    EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt("keys", -1), 1) << "saved keys are stored as spent";
    EXPECT_FALSE(window->_lockUiObject->activeSelf()) << "keys left: the boxes stay open to taps";
    OpenBox(1);
    OpenBox(2);
    EXPECT_EQ(gm->KeysCount, 0);
    EXPECT_EQ(gm->AdsKeysCount, 0);
    EXPECT_TRUE(window->_lockUiObject->activeSelf()) << "no key: the boxes are locked";
    Run(0.5f);
    EXPECT_EQ(WindowState(), "AdsIdle");

    // An ad asked for but never watched: the skip control still comes, so the offer can be left.
    window->ShowAds_GUIAction();
    // The wait is taken from the window's own delay, with a small margin, so it follows if that
    // setting changes.
    Run(window->SkipButtonDelay + 0.2f);
    EXPECT_EQ(window->_cancelAnimation->GetCurrentStateName(), "ShowCancel");

    // Two refills are offered per visit; the ad is granted once however often the network reports it.
    for (int refill = 1; refill <= 2; ++refill) {
        window->ShowAds_GUIAction();
        ASSERT_EQ(requests.back(), AdsPlacement::keys);
        auto grant = pendingReward;
        grant();
        grant();
        // The count goes up by one although the callback ran twice, and the unanswered request
        // made earlier is not counted.
        EXPECT_EQ(controller->RewardedAdsShownCount(), refill);
        EXPECT_EQ(gm->AdsKeysCount, 3);
        EXPECT_FALSE(window->_lockUiObject->activeSelf()) << "a refill unlocks the boxes";
        EXPECT_EQ(window->_cancelAnimation->GetCurrentStateName(), "CancelHidden");
        Run(0.5f);
        EXPECT_EQ(WindowState(), "MainIdle");
        // Boxes 0 to 2 are already open, so the first refill opens 3 to 5 and the second 6 to 8.
        for (int k = 0; k < 3; ++k) OpenBox(refill * 3 + k);
    }
    Run(0.5f);
    // An ad is still available at this point, so it is the limit of two refills that ends the
    // offers.
    EXPECT_EQ(WindowState(), "MainIdle") << "no third refill, even with an ad ready";
    EXPECT_EQ(window->_selectBoxTextAnimator->GetCurrentStateName(), "Switch");
}

TEST_F(PrizeMachineTest, AWinWithEnoughKeysOpensItAndContinueReturnsToTheMainScreen) {
    UseAds();
    config->GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
    Open(NINE_PRIZES, false);
    Run(0.5f);
    // Open() always leaves a visit open. It is closed first so that the window seen later can only
    // have been opened by the win.
    window->TapToContinue_GUIAction();  // close the visit the fixture opened
    Run(1.0f);
    ASSERT_EQ(WindowState(), "Hidden");

    // One key short of three, so the key picked up during the level is the one that completes the
    // set.
    gm->KeysCount = 2;
    gui->StartGame();
    // Two frames let the level get going before the key and the win are reported.
    eng.RunFrames(2, 0.02f);
    gm->IncreaseKeys();
    gm->LevelCompleted(false, false);
    Run(gui->DelayForWinWindow + 0.5f);
    gui->NextLevel(false);
    Run(0.5f);
    EXPECT_EQ(WindowState(), "MainIdle");
    EXPECT_EQ(gm->KeysCount, 3);
    EXPECT_EQ(Quorlin::AppSDK::Core::GamePrefs::Store().GetInt("keys", -1), 3);
    EXPECT_NE(State(gui->MainScreenAnimator), "ShowWindow") << "the main screen waits for the prize machine";

    // Spending all three keys is what brings up the way out, since the boxes lock when none is
    // left.
    for (int box = 0; box < 3; ++box) OpenBox(box);
    Run(0.5f);
    ASSERT_EQ(window->_selectBoxTextAnimator->GetCurrentStateName(), "Switch") << "no ad ready: tap to continue";
    window->TapToContinue_GUIAction();
    Run(1.0f);
    EXPECT_EQ(WindowState(), "Hidden");
    EXPECT_EQ(State(gui->MainScreenAnimator), "IdleWindow");
}

}  // namespace
}  // namespace uitest
