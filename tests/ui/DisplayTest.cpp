// Score display, praise timing, counters and the settings switches on the shipped interface template.
#include "WindowFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "frame/GamePrefs.h"
#include "frame/QuorlinLocalization.h"
#include "services/QuorlinFakeBannerEditorAdsCanvas.h"
#include "ui/MultiplierLabel.h"

namespace uitest {
namespace {

// Score increases at given game times; how many praises they earn.
struct PraiseCase {
    const char* name;
    // The waits are relative and add up: 0, 0.4 and 0.8 put the third increase 1.2 seconds after
    // the first.
    std::vector<std::pair<float, int>> increases;  // (seconds after the previous one, income)
    int praises;
};

// Joins the interface fixture with the case table, so each row runs as its own test on a newly
// built fixture and no window opened by one row can leak into the next.
class Praise : public WindowFixture, public ::testing::WithParamInterface<PraiseCase> {};

// Feeds the incomes to the score display one by one and counts how often the praise animation
// starts. The opening increase earns nothing alone, however large, but its points count towards
// the threshold for those that follow within the second.
TEST_P(Praise, NeedsTheThresholdWithinOneSecondAfterTheOpeningIncrease) {
    Start();
    int praises = 0;
    for (const auto& [wait, income] : GetParam().increases) {
        Run(wait);
        // A praise still on screen would swallow the next one: let it finish first.
        score->PraiseAnimator->Play("PraiseTextIdle", 0, 0.0f);
        // Goes to the display directly rather than through the game manager, so the income is
        // exactly the number in the case.
        score->UpdateScore(income);
        // The animator was put back to idle just above and no frame has run since, so the show
        // state can only come from this increase.
        if (score->PraiseAnimator->GetCurrentStateName() == "PraiseTextShow") ++praises;
    }
    EXPECT_EQ(praises, GetParam().praises);
}

// Worked through: 5+5 reaches 10 and praises; 12 alone is only an opening; 12+1 praises on the
// second increase; 4+4 makes 8, which is too little, and the third 4 comes 1.2 seconds after the
// opening, so the full 12 never falls inside one window.
INSTANTIATE_TEST_SUITE_P(Windows, Praise,
                         ::testing::Values(PraiseCase{"FiveAndFive", {{0, 5}, {0.3f, 5}}, 1},
                                           PraiseCase{"SingleTwelve", {{0, 12}}, 0},
                                           PraiseCase{"TwelveThenOne", {{0, 12}, {0.2f, 1}}, 1},
                                           PraiseCase{"WindowClosesAfterOneSecond", {{0, 4}, {0.4f, 4}, {0.8f, 4}}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowFixture, ScoreLabelGrowsOnTheFirstIncreaseAndShowsTheScore) {
    Start();
    EXPECT_EQ(State(score->ScoreAnimator), "ScoreIdleLow");
    gui->StartGame();
    gm->IncreaseScore(3);
    EXPECT_EQ(State(score->ScoreAnimator), "ScoreScaleUp");
    // Compared with the manager's own score and not with a literal, so the test does not depend on
    // how the argument turns into points.
    EXPECT_EQ(score->Score->Text, std::to_string(gm->CurrentScore));
    // Gives the growing animation time to end. The second increase must then find the label
    // already large and leave it resting there instead of scaling it up again.
    Run(1.0f);
    gm->IncreaseScore(3);
    EXPECT_EQ(State(score->ScoreAnimator), "ScoreIdleHigh");
}

TEST_F(WindowFixture, SemaphoreShowsOneDotPerStage) {
    config->GameProgressIndicator = ProgressTypeEnum::Semaphore;
    Start();
    auto lit = [&](int i) { return score->ProgressPointsPassed[i]->activeSelf(); };
    auto unlit = [&](int i) { return score->ProgressPointsNotPassed[i]->activeSelf(); };
    // Both marks of a stage sit under one parent object, and that parent decides whether the stage
    // is shown at all. A mark's own activeSelf says nothing about it.
    auto stage = [&](int i) { return score->ProgressPointsPassed[i]->transform().Parent()->gameObject().activeSelf(); };
    EXPECT_TRUE(lit(0));
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(lit(i)) << i;
    // Includes stage 0, whose passed mark is on as well at the start. The two marks are therefore
    // not simple opposites, and each has to be checked separately.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(stage(i) && unlit(i)) << i;
    EXPECT_FALSE(stage(4));
    // One cleared stage out of four is 25 percent. The point count is set before the update so
    // that both figures agree when the dots are redrawn.
    player->CurrentProgressionPoints = 1;
    gm->UpdateLevelProgress(25);
    EXPECT_TRUE(lit(0) && lit(1));
    EXPECT_FALSE(unlit(1));
    EXPECT_FALSE(lit(2));
    // The row is centred on the stages a level has: two stages sit either side of the middle.
    score->ResetData(2);
    auto x = [&](int i) {
        return score->ProgressPointsPassed[i]
            ->transform()
            .Parent()
            ->gameObject()
            .GetComponent<engine::RectTransform>()
            ->AnchoredPosition.x;
    };
    EXPECT_TRUE(stage(0) && stage(1) && !stage(2));
    // Positions are relative to the row's middle, so centring means the first and last stage have
    // opposite x. With six stages the same holds for indices 0 and 5.
    EXPECT_FLOAT_EQ(x(0), -x(1));
    EXPECT_GT(x(1), 0.0f);
    score->ResetData(6);
    EXPECT_FLOAT_EQ(x(0), -x(5));
    EXPECT_FLOAT_EQ(x(2) - x(1), x(1) - x(0)) << "even spacing";
    score->ResetData(1);  // a one-stage level shows no dots
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(stage(i)) << i;
    EXPECT_EQ(score->CurLevel2->Text, "LEVEL 1");
}

TEST_F(WindowFixture, BarLookShowsTheLevelsAndThePercentOnALoss) {
    config->GameProgressIndicator = ProgressTypeEnum::ProgressBar;
    Start();
    EXPECT_EQ(score->CurLevel->Text, "1");
    EXPECT_EQ(score->NextLevel->Text, "2");
    EXPECT_TRUE(score->Progress->gameObject().activeSelf());
    EXPECT_FALSE(score->ProgressPoints->activeSelf());
    gui->StartGame();
    gm->UpdateLevelProgress(50);
    gm->LevelCompleted(true, false);
    // Long enough to outlast the delay between the loss and the lose window; the percent and the
    // window's state are read only after that.
    Run(1.6f);
    EXPECT_EQ(score->AdditionalInfo->Text, "50% COMPLETED");
    EXPECT_EQ(State(score->AdditionalScoreGroup), "ShowWindow");
}

// The multiply buttons promise what the cohort's ad pays.
TEST_F(WindowFixture, MultiplyButtonsNameTheCohortsMultiplier) {
    config->CoinsForAdsMultiplier = 4;
    UseAds();
    Start();
    auto labels = eng.FindObjectsOfType<MultiplierLabel>(true);
    ASSERT_EQ(labels.size(), 2u) << "the multiply group's and the both-mechanics group's buttons";
    for (MultiplierLabel* label : labels) {
        // Refreshed by hand, so the text is checked without opening the window each label belongs
        // to.
        label->Refresh();
        EXPECT_EQ(label->GetComponent<engine::UiText>()->Text, "GET x4");
    }
}

// The labels the interface code fills in follow the table that loads, even one loading after the scene
// wrote them in English, and keep the value they show.
TEST_F(WindowFixture, CodeWrittenLabelsFollowTheLoadedLanguage) {
    config->GameProgressIndicator = ProgressTypeEnum::ProgressBar;
    config->CoinsForAdsMultiplier = 4;
    config->LoseAdsMechanic = LoseAdsMechanicType::Skip;
    UseAds();
    // The loaded table is shared static state. It is cleared before Start so that the labels are
    // first written in English, and again at the end so that later tests do not inherit the
    // Ukrainian one.
    QuorlinLocalization::Reset();
    Start();
    EXPECT_EQ(score->MainScreenLevel->Text, "LEVEL 1");
    auto multipliers = eng.FindObjectsOfType<MultiplierLabel>(true);
    ASSERT_FALSE(multipliers.empty());
    multipliers[0]->Refresh();

    // Nothing is refreshed by hand after this call, so the translated texts below must come from
    // the labels reacting to the load itself.
    QuorlinLocalization::LoadLocalization("localization_ukrainian", [](const std::string&) {});
    EXPECT_EQ(score->MainScreenLevel->Text, "РІВЕНЬ 1");
    EXPECT_EQ(score->BestScore->Text, "РЕКОРД: 0");
    EXPECT_EQ(multipliers[0]->GetComponent<engine::UiText>()->Text, "ОТРИМАТИ x4");
    gui->StartGame();
    gm->UpdateLevelProgress(50);
    gm->LevelCompleted(true, false);
    Run(1.6f);
    // The number comes last here but first in the English "50% COMPLETED", so the value has to be
    // placed inside the translated phrase and cannot just be put in front of it.
    EXPECT_EQ(score->AdditionalInfo->Text, "ПРОЙДЕНО 50%");
    EXPECT_EQ(gui->ReviveButtonText->Text, "ПРОПУСТИТИ РІВЕНЬ");
    // A phrase without a key, or a key the table lacks, is shown as written.
    score->PraisePhrases = {"WOW!"};
    // Phrases and keys are matched by position. With one entry in each list PraisePlayer has a
    // single choice, which makes the expected text certain.
    score->PraisePhraseKeys = {"no_such_key"};
    score->PraiseAnimator->Play("PraiseTextIdle", 0, 0.0f);
    score->PraisePlayer();
    EXPECT_EQ(score->PraiseText->Text, "WOW!");
    score->PraisePhrases = {"AMAZING!"};
    score->PraisePhraseKeys = {"praise_amazing"};
    // Without this return to idle the first praise would still be playing and the second would be
    // swallowed, leaving "WOW!" on screen.
    score->PraiseAnimator->Play("PraiseTextIdle", 0, 0.0f);
    score->PraisePlayer();
    EXPECT_EQ(score->PraiseText->Text, "СУПЕР!");
    QuorlinLocalization::Reset();
}

// A configured provider switches the banner strip's object on; its image shows only with a banner up.
TEST_F(WindowFixture, BannerStripShowsOnlyWhileABannerIsShown) {
    UseAds();
    Start();
    ASSERT_TRUE(gui->BannersBG->activeSelf());
    auto* strip = gui->BannersBG->GetComponent<engine::UiImage>();
    // The object is active while its image component is disabled, so activeSelf alone cannot tell
    // whether the band is visible.
    EXPECT_FALSE(strip->enabled()) << "a provider without a banner leaves no empty band";
    auto* banner = Quorlin::AppSDK::QuorlinFakeBannerEditorAdsCanvas::CreateInstance();
    ASSERT_TRUE(banner);
    banner->ShowBanner();
    // A frame runs between each banner change and its check, so the strip may follow the banner in
    // its update and not inside the call.
    eng.Frame(0.02f);
    EXPECT_TRUE(strip->enabled());
    banner->HideBanner();
    eng.Frame(0.02f);
    EXPECT_FALSE(strip->enabled());
}

// The skins window takes the banner's strip back while no banner shows: the controls below the preview
// move down into it and the preview grows by as much with its top kept; with a banner up the window is
// as the file draws it.
TEST_F(WindowFixture, SkinsWindowFillsTheBannerStripOnlyWhileNoBannerShows) {
    UseAds();
    Start();
    gui->ShowHideSkins(true);
    Run(1.0f);  // the window's show animation brings it to full size
    ASSERT_TRUE(gui->SkinsAnimator);
    engine::GameObject* skins = &gui->SkinsAnimator->gameObject();
    // Finds a control by its slash-separated path below the window, one child level per name. It
    // returns a copy of the rectangle, so values taken earlier stay valid for comparison after the
    // layout moves.
    auto rectOf = [&](const std::string& path) {
        engine::Transform* at = &skins->transform();
        // For "Content/Pages" the first pass takes characters 0 to 7 and moves start to 8; the
        // second finds no slash, ends at the length 13 and sets start to 14, which stops the loop.
        for (size_t start = 0; start <= path.size();) {
            size_t end = std::min(path.find('/', start), path.size());
            engine::Transform* next = nullptr;
            for (engine::GameObject* child : at->Children())
                if (child->name() == path.substr(start, end - start)) next = &child->transform();
            EXPECT_NE(next, nullptr) << path;
            // The lambda returns a value, so a fatal assertion cannot be used in it. A missing
            // control is reported and an empty rectangle lets the test go on.
            if (!next) return engine::UiRect{};
            at = next;
            start = end + 1;
        }
        return at->gameObject().GetComponent<engine::RectTransform>()->WorldRect();
    };
    // The y axis points up: Min is the bottom edge, and moving down lowers Min.y.
    auto top = [](const engine::UiRect& r) { return r.Min.y + r.Size.y; };
    auto* banner = Quorlin::AppSDK::QuorlinFakeBannerEditorAdsCanvas::CreateInstance();
    ASSERT_TRUE(banner);
    banner->ShowBanner();
    eng.Frame(0.02f);
    // Measured with the banner up, which is the reference layout for every later comparison.
    const engine::UiRect close = rectOf("Content/SkinsCloseButton"), pages = rectOf("Content/Pages");
    const engine::UiRect preview = rectOf("Content/Preview"), title = rectOf("Content/Title");
    EXPECT_GE(close.Min.y, 150.0f) << "above the banner's strip";

    banner->HideBanner();
    eng.Frame(0.02f);
    // The close button's drop is the common measure: the pages must move by the same amount and
    // the preview must grow by it.
    const float shift = close.Min.y - rectOf("Content/SkinsCloseButton").Min.y;
    EXPECT_GT(shift, 80.0f) << "the last button moves down into the strip";
    EXPECT_LT(close.Min.y - shift, 100.0f);
    EXPECT_GT(close.Min.y - shift, 20.0f) << "and keeps a margin from the edge";
    EXPECT_FLOAT_EQ(pages.Min.y - rectOf("Content/Pages").Min.y, shift) << "the gaps between the controls stay";
    EXPECT_FLOAT_EQ(rectOf("Content/Pages").Size.y, pages.Size.y) << "no control is stretched";
    EXPECT_FLOAT_EQ(top(rectOf("Content/Preview")), top(preview)) << "the preview keeps its top edge";
    // The bottom edge drops by the shift while the top stays, so the height gains exactly the
    // shift.
    EXPECT_FLOAT_EQ(rectOf("Content/Preview").Size.y, preview.Size.y + shift) << "and takes the room";
    EXPECT_FLOAT_EQ(rectOf("Content/Title").Min.y, title.Min.y);

    banner->ShowBanner();
    eng.Frame(0.02f);
    EXPECT_FLOAT_EQ(rectOf("Content/SkinsCloseButton").Min.y, close.Min.y) << "back where the file puts it";
    EXPECT_FLOAT_EQ(rectOf("Content/Preview").Size.y, preview.Size.y);
    banner->HideBanner();
}

// From a cleared stage to what a loss reads: the stage is progress, the lose window shows it, and the
// retry's lose report carries it.
TEST_F(WindowFixture, ALossAfterOneOfFourStagesReadsTwentyFivePercent) {
    config->GameProgressIndicator = ProgressTypeEnum::ProgressBar;
    Start();
    gui->StartGame();
    gm->CurrentLevelController->StageCleared();
    // One of four stages gives 1/4 on the bar, the same share that the lose window and the report
    // express as 25.
    EXPECT_FLOAT_EQ(score->Progress->Value, 0.25f);
    gm->LevelCompleted(true, false);
    Run(1.6f);
    EXPECT_EQ(score->AdditionalInfo->Text, "25% COMPLETED");
    gui->RestartGame();
    // Checked fatally because the next line indexes the list, which would be out of bounds if the
    // restart had sent no report.
    ASSERT_EQ(endReports.size(), 1u);
    EXPECT_EQ(endReports[0].Progress, 25);
}

TEST_F(WindowFixture, CoinsCounterCountsCollectedCoinsUntilTheLevelIsLeft) {
    config->GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
    Start();
    EXPECT_TRUE(gui->CoinsObject->activeSelf());
    EXPECT_TRUE(gui->KeysObject->activeSelf());
    gm->CoinsCount = 20;
    gui->StartGame();
    gm->IncreaseCoins(6);
    // Guards the checks below: with nothing collected the counter would read 20 both before and
    // after leaving, and the test would prove nothing.
    ASSERT_GT(gm->CurrentCoinsCollected, 0);
    EXPECT_EQ(gui->CoinsCount->Text, std::to_string(20 + gm->CurrentCoinsCollected));
    gm->NextLevel(true, false, false);  // left without saving
    EXPECT_EQ(gui->CoinsCount->Text, "20");
}

TEST_F(WindowFixture, KeySlotsFollowStoredPlusCollectedKeys) {
    config->GameCurrency = CurrencyTypeEnum::CoinsAndKeys;
    Start();
    struct Case {
        int stored, collected, filled;
    };
    // 2+2 makes four keys for three slots, so the display must stop at three. The counts fall from
    // case to case, so slots filled earlier must also be emptied again.
    for (Case c : {Case{2, 2, 3}, Case{1, 0, 1}, Case{0, 0, 0}}) {
        gm->KeysCount = c.stored;
        gm->CurrentKeysCollected = c.collected;
        gui->UpdateKeys();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(gui->KeysActive[i]->activeSelf(), i < c.filled)
                << c.stored << "+" << c.collected << " slot " << i;
            EXPECT_EQ(gui->KeysInActive[i]->activeSelf(), i >= c.filled)
                << c.stored << "+" << c.collected << " slot " << i;
        }
    }
}

TEST_F(WindowFixture, SwitchesWriteThroughTheManagerAndMoveTheirAnimators) {
    Start();
    EXPECT_EQ(State(gui->SoundAnimator), "SwitcherTurnOnIdle");
    gui->SwitchSounds();
    EXPECT_TRUE(gm->SoundsMuted);
    EXPECT_EQ(State(gui->SoundAnimator), "SwitcherTurnOff");
    gui->SwitchVibration();
    EXPECT_TRUE(gm->VibrationMuted);
    EXPECT_EQ(State(gui->VibrationAnimator), "SwitcherTurnOff");
    EXPECT_FALSE(gui->VibrationOn->activeSelf());
    EXPECT_TRUE(gui->VibrationOff->activeSelf());
    auto& store = Quorlin::AppSDK::Core::GamePrefs::Store();
    // Only a change of the stored value is required, so the test does not fix which number means
    // muted.
    int storedVibration = store.GetInt(GameManager::VIBRATION_KEY, -1);
    gui->SwitchVibration();
    EXPECT_NE(store.GetInt(GameManager::VIBRATION_KEY, -1), storedVibration);
    EXPECT_EQ(State(gui->VibrationAnimator), "SwitcherTurnOn");
    // One sound switch and two vibration switches, one tap each.
    EXPECT_EQ(taps, 3);
}

TEST_F(WindowFixture, SettingsWindowSwapsWithTheMainPanels) {
    Start();
    // One call drives three animators in opposite directions: settings come in while the main
    // screen and the currency panel go out.
    gui->OpenSettings(true);
    EXPECT_EQ(State(gui->SettingsAnimator), "ShowWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "HideWindow");
    EXPECT_EQ(State(gui->CurrencyAnimator), "HideWindow");
    gui->OpenSettings(false);
    EXPECT_EQ(State(gui->SettingsAnimator), "HideWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "ShowWindow");
}

TEST_F(WindowFixture, FreeCoinsAreGrantedOnlyInsideTheRewardCallback) {
    UseAds();
    config->GameCurrency = CurrencyTypeEnum::Coins;
    Start();
    gui->GetFreeCoins_GUIAction();
    // The notice appears as soon as the ad is asked for, and the request is recorded, yet the
    // balance stays at 0. The reward granted afterwards still pays.
    EXPECT_EQ(State(gui->NoAdsFreeGold), "NotEnoughShow");
    EXPECT_EQ(requests, std::vector<AdsPlacement>{AdsPlacement::coins});
    EXPECT_EQ(gm->CoinsCount, 0);
    GrantReward();
    EXPECT_EQ(gm->CoinsCount, config->CoinsFromAds);
    EXPECT_EQ(gui->CoinsCount->Text, std::to_string(config->CoinsFromAds));
    EXPECT_EQ(reports, std::vector<AdsPlacement>{AdsPlacement::coins});
}

TEST_F(WindowFixture, DailiesWindowBringsThePanelsBackEvenWhenAlreadyHidden) {
    Start();
    gui->ShowHideDailies(true);
    EXPECT_EQ(State(gui->DailiesAnimator), "ShowWindow");
    // Lets the show animation finish before hiding, and the next wait lets the window come to rest
    // in its idle state.
    Run(0.5f);
    gui->ShowHideDailies(false);
    Run(0.5f);
    // Hides the main screen separately, so its show state at the end can only come from the second
    // hide call below.
    gui->ShowHideMainScreen(false);
    gui->ShowHideDailies(false);  // the window already rests hidden
    EXPECT_EQ(State(gui->DailiesAnimator), "IdleWindow");
    EXPECT_EQ(State(gui->MainScreenAnimator), "ShowWindow");
}

}  // namespace
}  // namespace uitest
