// The shipped interface's screen effects: the black fade and its one-shot "shown" handlers (and the
// retry that rebuilds the level behind it), the white flash a praise raises through an invoke-event
// component, the hand that follows a held finger during play, and the floating score labels a cohort
// turns on.
#include "engine/anim/scene/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "ui/BlackScreenData.h"
#include "ui/FullScreenController.h"
#include "ui/HandHelper.h"
#include "ui/QuorlinInvokeEventFromInspector.h"
#include "ui/ScoreIncreaseEffectController.h"
#include "ui/WindowFixture.h"

namespace uitest {

namespace {
engine::GameObject* FindIn(engine::GameObject& from, const std::string& name) {
    for (engine::GameObject* child : from.transform().Children()) {
        if (child->name() == name) return child;
        if (engine::GameObject* found = FindIn(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

class ScreenEffects : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        Start();
        fade = FullScreenController::Instance();
        ASSERT_NE(fade, nullptr);
        ASSERT_TRUE(fade->BlackScreenData);
        black = fade->BlackScreenData->Animator.Get();
        ASSERT_NE(black, nullptr);
    }
    std::string Black() const { return black->GetCurrentStateName(); }
    engine::GameObject& Gui() { return gui->gameObject(); }

    FullScreenController* fade = nullptr;
    engine::Animator* black = nullptr;
};

TEST_F(ScreenEffects, AFadeIsNeverRestartedAndHidingNothingDoesNothing) {
    EXPECT_EQ(Black(), "BlackScreen_Idle");
    fade->Hide();  // nothing shown
    EXPECT_EQ(Black(), "BlackScreen_Idle");
    fade->FullScreenSpeed = 2.0f;
    fade->Show();
    EXPECT_EQ(Black(), "BlackScreen_Show");
    EXPECT_FLOAT_EQ(black->GetSpeed(), 2.0f);
    Run(0.1f);
    const float into = black->GetCurrentNormalizedTime();
    fade->Show();  // under way: not restarted
    EXPECT_GE(black->GetCurrentNormalizedTime(), into);
    Run(0.3f);  // fully black at 0.5 s of clip, 0.25 s at double speed
    fade->Hide();
    EXPECT_EQ(Black(), "BlackScreen_Hide");
    fade->Show();  // while hiding: nothing
    EXPECT_EQ(Black(), "BlackScreen_Hide");
    Run(0.5f);
    EXPECT_EQ(Black(), "BlackScreen_Idle");
}

TEST_F(ScreenEffects, AHandlerAddedBeforeAFadeRunsOnceWhenTheScreenIsBlack) {
    int calls = 0;
    fade->FullScreenOnShown.AddListener([&] { ++calls; });
    fade->Show();
    Run(0.3f);
    EXPECT_EQ(calls, 0) << "not before the screen is black";
    Run(0.4f);
    EXPECT_EQ(calls, 1);
    fade->Hide();
    Run(0.6f);
    fade->Show();
    Run(0.7f);
    EXPECT_EQ(calls, 1) << "the next fade only runs handlers added for it";
}

// The lose window's retry fades out, the level is built again behind the black screen, then it fades back.
TEST_F(ScreenEffects, RetryRebuildsTheLevelBehindTheBlackScreen) {
    PlayAndEnd(true);
    Run(gui->DelayForLoseWindow + 0.5f);
    engine::GameObject* retry = FindIn(Gui(), "RetryButton");
    ASSERT_NE(retry, nullptr);
    retry->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(Black(), "BlackScreen_Show");
    EXPECT_EQ(instantiated.size(), 1u) << "nothing is rebuilt while the screen still shows the lost level";
    Run(0.6f);
    EXPECT_EQ(instantiated, (std::vector<int>{0, 0})) << "the same level again, once";
    EXPECT_EQ(Black(), "BlackScreen_Hide");
    Run(0.6f);
    EXPECT_EQ(Black(), "BlackScreen_Idle");
    EXPECT_EQ(gm->CurrentGameState, GameManager::GameState::Restart);
    PlayAndEnd(true);
    Run(gui->DelayForLoseWindow + 0.5f);
    retry->GetComponent<engine::Button>()->Click();
    Run(1.3f);
    EXPECT_EQ(instantiated.size(), 3u) << "a second retry restarts once more";
}

TEST_F(ScreenEffects, APraiseFlashesTheScreenThroughItsInvokeEvent) {
    engine::GameObject* praise = FindIn(Gui(), "Praise");
    ASSERT_NE(praise, nullptr);
    auto* invoker = praise->GetComponent<QuorlinInvokeEventFromInspector>();
    ASSERT_NE(invoker, nullptr);
    int raised = 0;
    invoker->Event.AddListener([&] { ++raised; });
    ASSERT_TRUE(fade->BlinkAnimator);
    EXPECT_EQ(fade->BlinkAnimator->GetCurrentStateName(), "WhiteBlink_Idle");
    score->PraisePlayer();
    Run(0.05f);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(fade->BlinkAnimator->GetCurrentStateName(), "WhiteBlink_Show");
    Run(0.5f);
    EXPECT_EQ(fade->BlinkAnimator->GetCurrentStateName(), "WhiteBlink_Idle");
    EXPECT_EQ(raised, 1) << "once per praise";
}

TEST_F(ScreenEffects, TheHandFollowsAHeldFingerOnlyWhilePlaying) {
    engine::GameObject* pointer = FindIn(Gui(), "HandPointer");
    ASSERT_NE(pointer, nullptr);
    auto* helper = pointer->GetComponent<HandHelper>();
    ASSERT_NE(helper, nullptr);
    ASSERT_TRUE(helper->Hand);
    auto press = [&](engine::InputEventType type, engine::Vec2 at) {
        eng.Input().Queue({type, at, {}, 0});
        eng.Frame(0.02f);
    };
    // Held over the arena before play: no hand (the press starts play, which shows it from then on).
    eng.Frame(0.02f);
    EXPECT_FALSE(helper->Hand->activeSelf());
    press(engine::InputEventType::PointerDown, {0.5f, 0.6f});
    ASSERT_FALSE(gm->GameOver) << "the arena's press starts play";
    eng.Frame(0.02f);
    EXPECT_TRUE(helper->Hand->activeSelf());
    press(engine::InputEventType::PointerMove, {0.6f, 0.5f});
    const engine::UiRect& at = pointer->GetComponent<engine::RectTransform>()->WorldRect();
    auto* canvas = Gui().GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    const engine::Vec2 finger = canvas->FractionToCanvas({0.6f, 0.5f});
    EXPECT_NEAR(at.Center().x, finger.x, 1.0f) << "the hand's root sits under the finger";
    EXPECT_NEAR(at.Center().y, finger.y, 1.0f);
    press(engine::InputEventType::PointerUp, {0.6f, 0.5f});
    EXPECT_FALSE(helper->Hand->activeSelf()) << "gone when the finger lifts";
    press(engine::InputEventType::PointerDown, {0.6f, 0.5f});
    EXPECT_TRUE(helper->Hand->activeSelf());
    gm->LevelCompleted(false, false);
    eng.Frame(0.02f);
    EXPECT_FALSE(helper->Hand->activeSelf()) << "not once the game is over, even held";
}

// With a cohort whose feedback profile turns them on, every score increase floats a "+N" label over the
// score that goes again after its life time.
TEST_F(WindowFixture, ACohortTurnsOnTheFloatingScoreLabels) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto specific = std::make_shared<SpecificConfigurationProfile>();
        specific->ScoreEffectEnabled = on;
        QuorlinAbTestManager::ActiveCohort->SpecificPreset = specific;
        if (!gm) Start();
        score->ScoreEffectEnabled = false;  // the interface's own switch, as shipped
        score->SetupProgressView();
        ASSERT_EQ(score->ScoreEffectEnabled, on);
        ASSERT_FALSE(score->ScoreEffectRoots.empty());
        engine::GameObject& root = *score->ScoreEffectRoots[0];
        const int before = root.transform().ChildCount();
        gm->StartGame();
        gm->IncreaseScore(false);
        eng.Frame(0.02f);
        const int labels = root.transform().ChildCount() - before;
        if (!on) {
            EXPECT_EQ(labels, 0);
            continue;
        }
        ASSERT_EQ(labels, 1);
        engine::GameObject* label = root.transform().Children().back();
        auto* effect = label->GetComponent<ScoreIncreaseEffectController>();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(label->GetComponent<engine::UiText>()->Text, "+" + std::to_string(config->ScorePerAction));
        EXPECT_EQ(effect->EffectAnimator->GetCurrentStateName(), "ScoreIncreaseFloating");
        Run(effect->LifeTime + 0.1f);
        EXPECT_EQ(root.transform().ChildCount(), before) << "gone after its life time";
    }
}

}  // namespace uitest
