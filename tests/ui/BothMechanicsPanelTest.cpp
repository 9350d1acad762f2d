// The both-mechanics win panel of the shipped interface, pressed through its own buttons: the coins
// multiplier and the skin accumulation in one panel. Below 100 % continue loads the next level; at 100 %
// continue (or a watched multiplier ad) banks the coins and shows the prize, which leads on however the
// player answers, also when no ad ever completes.
#include "engine/ui/Button.h"
#include "ui/WindowFixture.h"

namespace uitest {

namespace {
constexpr int ACCUMULATION_SKIN = 40;
}

class BothMechanicsPanel : public WindowFixture {
protected:
    // A won level with the stored accumulation at `startPercent`, each win adding `stepPercent`.
    void WinWith(int startPercent, int stepPercent) {
        UseAds();
        config->WinAdsMechanic = WinAdsMechanicType::BothMechanics;
        config->MinPercentForAccumulation = stepPercent;
        config->MaxPercentForAccumulation = stepPercent;
        Quorlin::AppSDK::Core::GamePrefs::Store().SetInt(GameManager::ACCUMULATION_KEY, startPercent);
        Start();
        gui->Seams.GetRandomSkinForAccumulation = [] { return ACCUMULATION_SKIN; };
        gui->Seams.GetIconForSkin = [](int) { return std::string(); };
        gm->CoinsCount = 10;
        gm->CurrentCoinsCollected = 6;
        PlayAndEnd(false);
        Run(gui->DelayForWinWindow + 0.1f);
    }

    engine::GameObject& Panel() { return gui->BothMechanicsGroup->gameObject(); }
    engine::GameObject* Child(engine::GameObject& from, const std::string& path) {
        engine::Transform* t = &from.transform();
        size_t start = 0;
        while (t && start <= path.size()) {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            engine::Transform* next = nullptr;
            for (engine::GameObject* child : t->Children())
                if (child->name() == name) next = &child->transform();
            t = next;
            start = end + 1;
        }
        return t ? &t->gameObject() : nullptr;
    }
    // Presses a button of the panel as the player's tap does (nothing happens while it is disabled).
    void Press(const std::string& path) {
        engine::GameObject* object = Child(Panel(), path);
        ASSERT_NE(object, nullptr) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
        Run(0.5f);  // the panel's clips play out
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = Child(Panel(), path);
        return object && object->activeInHierarchy() && object->transform().LocalScale().x > 0.5f;
    }
    // "IdleWindow" is the main screen's shown resting state.
    bool MainScreenShown() {
        const std::string state = State(gui->MainScreenAnimator);
        return state == "ShowWindow" || state == "IdleWindow";
    }
    int StoredPercent() { return Quorlin::AppSDK::Core::GamePrefs::Store().GetInt(GameManager::ACCUMULATION_KEY, -1); }
};

TEST_F(BothMechanicsPanel, BelowTheGoalContinueLoadsTheNextLevelAndKeepsTheProgress) {
    adsAvailable = true;
    WinWith(80, 15);
    EXPECT_EQ(State(gui->BothMechanicsGroup), "ShowProgress");
    Run(3.0f);  // the bar fills to 95 %
    Press("ContinueButton");
    EXPECT_EQ(instantiated.size(), 2u) << "the next level";
    EXPECT_EQ(gm->CoinsCount, 16);
    EXPECT_EQ(StoredPercent(), 95);
    EXPECT_TRUE(MainScreenShown());
    EXPECT_FALSE(gui->AccumulationGoalReady);
}

struct GoalCase {
    const char* name;
    bool waitForTheBar;  // false: continue is pressed while the bar still fills
    bool multiplied;     // GET x3 with the ad watched, instead of continue
    bool takeTheSkin;    // GET SKIN with the ad watched, instead of NO, THANKS
};

class BothMechanicsGoal : public BothMechanicsPanel, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(BothMechanicsGoal, AtTheGoalLeavingShowsThePrizeAndItsAnswerLeadsOn) {
    const GoalCase c = GetParam();
    adsAvailable = true;
    WinWith(95, 10);
    if (c.waitForTheBar) {
        Run(3.0f);
        EXPECT_TRUE(gui->AccumulationGoalReady);
    }
    if (c.multiplied) {
        Press("MultiplyButton");
        GrantReward();
        Run(0.5f);
    } else {
        Press("ContinueButton");
    }
    EXPECT_EQ(gm->CoinsCount, 10 + 6 * (c.multiplied ? config->CoinsForAdsMultiplier : 1)) << "banked at once";
    EXPECT_EQ(instantiated.size(), 1u) << "the prize comes before the next level";
    EXPECT_EQ(State(gui->BothMechanicsGroup), "ShowPrize");
    EXPECT_TRUE(Shown("Prize/GetSkinButton"));
    EXPECT_TRUE(Shown("Prize/LoseSkinButton"));
    for (const char* gone : {"MultiplyButton", "ContinueButton", "PrizeLabel"})
        EXPECT_FALSE(Shown(gone)) << gone << " gives way to the prize";

    if (c.takeTheSkin) {
        Press("Prize/GetSkinButton");
        GrantReward();
        EXPECT_TRUE(gm->IsSkinUnlocked(ACCUMULATION_SKIN));
    } else {
        Press("Prize/LoseSkinButton");
        EXPECT_FALSE(gm->IsSkinUnlocked(ACCUMULATION_SKIN));
    }
    Run(0.5f);
    EXPECT_EQ(instantiated.size(), 2u);
    EXPECT_EQ(StoredPercent(), 0);
    EXPECT_FALSE(gui->AccumulationGoalReady);
    EXPECT_TRUE(MainScreenShown());
}

INSTANTIATE_TEST_SUITE_P(Answers, BothMechanicsGoal,
                         ::testing::Values(GoalCase{"ContinueThenDecline", true, false, false},
                                           GoalCase{"ContinueWhileTheBarFills", false, false, false},
                                           GoalCase{"MultipliedThenTakeTheSkin", true, true, true},
                                           GoalCase{"ContinueThenTakeTheSkin", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The x3 ad asked for but never completed, and then no ad for the skin: the player still gets on.
TEST_F(BothMechanicsPanel, AnAdThatNeverCompletesLeavesContinueAndThePrizesNoThanks) {
    adsAvailable = true;
    WinWith(95, 10);
    Run(3.0f);
    Press("MultiplyButton");
    EXPECT_EQ(requests, std::vector<AdsPlacement>{AdsPlacement::mult_finish_reward});
    pendingReward = nullptr;  // the ad never completes
    adsAvailable = false;
    Press("ContinueButton");
    EXPECT_EQ(gm->CoinsCount, 16);
    EXPECT_EQ(State(gui->BothMechanicsGroup), "ShowPrize");
    Press("Prize/GetSkinButton");
    EXPECT_EQ(State(gui->NoAdsGetSkinBothView), "NotEnoughShow");
    EXPECT_EQ(instantiated.size(), 1u);
    Press("Prize/LoseSkinButton");
    EXPECT_EQ(instantiated.size(), 2u);
    EXPECT_EQ(StoredPercent(), 0);
}

// With no ad ready when the window opens, the panel is not offered: the plain continue group is, and the
// accumulation does not move, even one step short of the goal.
TEST_F(BothMechanicsPanel, WithoutAnAdTheContinueGroupLeadsOnAndTheProgressStays) {
    adsAvailable = false;
    WinWith(95, 10);
    EXPECT_EQ(State(gui->ContinueGroupWin), "ShowWindow");
    EXPECT_EQ(State(gui->BothMechanicsGroup), "IdleWindow");
    gui->NextLevel(false);
    EXPECT_EQ(instantiated.size(), 2u);
    EXPECT_EQ(StoredPercent(), 95);
    EXPECT_TRUE(MainScreenShown());
}

}  // namespace uitest
