/*
 * Drives the score, level and progress displays and the praise for fast scoring, pulling the
 * numbers from GameManager on each call instead of keeping copies. The active config's progress
 * indicator decides which widgets a call touches: a bar, a row of stage dots, or neither.
 * SetupProgressView switches the widgets on and off, ResetData puts them at the start of a level,
 * and UpdateScore and UpdateProgress move them on from there. UpdateScore, the PraiseCounter
 * routine and ResetData share the praise window through ScoreInRow and PraiseRoutineStarted, which
 * have to be cleared together.
 */
#include "ui/ScoreController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "flow/PlayerView.h"
#include "frame/LocalizationKeys.h"
#include "frame/QuorlinAbTestManager.h"
#include "frame/QuorlinLocalization.h"
#include "ui/ScoreIncreaseEffectController.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

namespace {
// These helpers skip unassigned references, so a scene may leave out widgets its indicator does
// not use.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
void SetLabelActive(const engine::Ref<engine::UiText>& label, bool active) {
    if (label) label->gameObject().SetActive(active);
}
void SetText(const engine::Ref<engine::UiText>& label, const std::string& text) {
    if (label) label->SetText(text);
}
}  // namespace

// Read afresh on each call, so a change of the active config takes effect without a notice.
// Without a manager the answer is None, which turns the progress calls into no-ops.
ProgressTypeEnum ScoreController::Indicator() const {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->ActiveConfig().GameProgressIndicator : ProgressTypeEnum::None;
}

void ScoreController::SetBar(float value) {
    if (Progress) Progress->SetValue(value);
}

// The bar itself holds the progress; there is no separate copy, so ShowPercentCompleted reports
// whatever was last put on the slider.
float ScoreController::BarValue() const { return Progress ? Progress->Value : 0.0f; }

void ScoreController::OnStart() {
    // These two texts are built from localized formats, so they are written again once the strings
    // have loaded. Plain numbers such as the score need no rewrite.
    QuorlinLocalization::OnLocalizationLoaded().AddListener(*this, [this](const std::string&) {
        ShowLevel();
        ShowBestScore();
    });
}

// CurLevel2 gets the full level text only with the dots. With the bar, ResetProgress writes bare
// numbers into CurLevel and NextLevel instead.
void ScoreController::ShowLevel() {
    GameManager* gm = GameManager::Instance();
    const std::string text =
        UiFormat::Apply(UiFormat::Localized(LocalizationKeys::LEVEL_FORMAT, LEVEL_FORMAT), gm ? gm->CurrentLevel : 1);
    SetText(AdditionalCurLevel, text);
    SetText(MainScreenLevel, text);
    if (Indicator() == ProgressTypeEnum::Semaphore) SetText(CurLevel2, text);
}

void ScoreController::InitializePlayerProgressionData(int maxProgressValue) {
    ResetData(maxProgressValue);
    // ResetData leaves the best score alone, so it is written here.
    ShowBestScore();
}

void ScoreController::ResetData(int maxProgressValue) {
    GameManager* gm = GameManager::Instance();
    SetText(Score, std::to_string(gm ? gm->CurrentScore : 0));
    if (AdditionalScore && Score) AdditionalScore->SetText(Score->Text);
    ResetProgress(maxProgressValue);
    ShowHideAdditionalInfo(false);
    // The three praise steps belong together. Stopping the routine means PraiseCounter never
    // reaches its own clean-up, and a flag left set would keep a window open with no timer to end
    // it.
    ScoreInRow = 0;
    StopAllRoutines();
    PraiseRoutineStarted = false;
}

// Decides only what is visible and where the score sits; the level numbers, bar value and lit dots
// come from ResetProgress.
void ScoreController::SetupProgressView() {
    ProgressTypeEnum indicator = Indicator();
    auto bar = [this](bool on) {
        if (Progress) Progress->gameObject().SetActive(on);
    };
    switch (indicator) {
        case ProgressTypeEnum::None:
            bar(false);
            SetActive(ProgressPoints, false);
            SetLabelActive(CurLevel, false);
            SetLabelActive(NextLevel, false);
            SetLabelActive(CurLevel2, false);
            SetLabelActive(AdditionalInfo, false);
            // With no progress widgets the score moves to the place marked by
            // ScoreSecondTransform.
            if (Score && ScoreSecondTransform) {
                // Interface objects are placed by their rects; others by their transforms.
                auto* from = ScoreSecondTransform->GetComponent<engine::RectTransform>();
                auto* to = Score->GetComponent<engine::RectTransform>();
                if (from && to) {
                    to->AnchorMin = from->AnchorMin;
                    to->AnchorMax = from->AnchorMax;
                    to->AnchoredPosition = from->AnchoredPosition;
                } else {
                    Score->transform().SetPosition(ScoreSecondTransform->transform().Position());
                }
            }
            break;
        case ProgressTypeEnum::ProgressBar:
            bar(true);
            SetActive(ProgressPoints, false);
            SetLabelActive(CurLevel, true);
            SetLabelActive(NextLevel, true);
            SetLabelActive(CurLevel2, false);
            SetLabelActive(AdditionalInfo, true);
            break;
        case ProgressTypeEnum::Semaphore:
            bar(false);
            SetActive(ProgressPoints, true);
            SetLabelActive(CurLevel, false);
            SetLabelActive(NextLevel, false);
            SetLabelActive(CurLevel2, _scoreInPlay);  // the main screen shows the level in its own title
            SetLabelActive(AdditionalInfo, true);
            break;
    }
    GameManager* gm = GameManager::Instance();
    // The config decides whether the game has a score at all, and the in-play flag further limits
    // the main label. AdditionalScore and BestScore follow the config alone. Without a manager a
    // score is assumed.
    bool hasScore = gm ? gm->ActiveConfig().GameHasScore : true;
    SetLabelActive(Score, hasScore && _scoreInPlay);
    SetLabelActive(AdditionalScore, hasScore);
    SetLabelActive(BestScore, hasScore);
    // A cohort may turn the floating labels on; the interface's own switch stays on when it is set.
    const auto& cohort = AppSDK::QuorlinAbTestManager::ActiveCohort;
    if (cohort && cohort->SpecificPreset && cohort->SpecificPreset->ScoreEffectEnabled) ScoreEffectEnabled = true;
}

// Expects stages to be no larger than ProgressPointsPassed, which ResetProgress ensures by
// clamping. Each dot's parent is the piece that moves, so the lit and unlit images inside it shift
// together.
void ScoreController::CentreStageDots(int stages) {
    // The row is authored for the most stages it can show; a level with fewer keeps the authored
    // spacing but sits centred, so two dots do not hang off the left end of the row.
    std::vector<engine::RectTransform*> rows;
    for (int i = 0; i < stages; ++i) {
        engine::Transform* parent = ProgressPointsPassed[i] ? ProgressPointsPassed[i]->transform().Parent() : nullptr;
        rows.push_back(parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr);
    }
    // Spacing needs two placed dots to measure, so without the first two the row stays where it
    // is.
    if (rows.size() < 2 || !rows[0] || !rows[1]) return;
    const float spacing = rows[1]->AnchoredPosition.x - rows[0]->AnchoredPosition.x;
    // The authored spacing is measured once and kept, so later levels do not depend on positions
    // this method has already rewritten.
    if (_stageSpacing == 0.0f) _stageSpacing = spacing;
    // Offsets run evenly about zero. With a spacing of 60, three stages land at -60, 0 and 60, and
    // two stages at -30 and 30.
    for (int i = 0; i < stages; ++i)
        if (rows[i])
            rows[i]->AnchoredPosition.x =
                (static_cast<float>(i) - static_cast<float>(stages - 1) * 0.5f) * _stageSpacing;
}

void ScoreController::ResetProgress(int maxProgressValue) {
    GameManager* gm = GameManager::Instance();
    int level = gm ? gm->CurrentLevel : 1;
    ShowLevel();
    switch (Indicator()) {
        case ProgressTypeEnum::ProgressBar:
            SetText(CurLevel, std::to_string(level));
            SetText(NextLevel, std::to_string(level + 1));
            SetBar(0.0f);
            break;
        case ProgressTypeEnum::Semaphore: {
            // All dots are hidden first, so those of a longer previous level do not linger when
            // this one has fewer stages or none.
            for (const auto& lit : ProgressPointsPassed)
                if (lit && lit->transform().Parent()) lit->transform().Parent()->gameObject().SetActive(false);
            if (maxProgressValue < 2) break;  // a one-stage level shows no dots
            int stages = maxProgressValue;
            if (stages > static_cast<int>(ProgressPointsPassed.size()) ||
                stages > static_cast<int>(ProgressPointsNotPassed.size())) {
                engine::Log::Error("ScoreController: the level has " + std::to_string(stages) +
                                   " stages but the semaphore has dots for fewer; the extra stages are not drawn");
                // The loop below indexes both lists, so the shorter one sets the limit. With 5
                // stages, 4 lit images and 3 unlit ones, 3 dots are drawn.
                stages = static_cast<int>(std::min(ProgressPointsPassed.size(), ProgressPointsNotPassed.size()));
            }
            for (int i = 0; i < stages; ++i) {
                // The first dot starts lit because the player is already in the first stage.
                SetActive(ProgressPointsPassed[i], i == 0);
                SetActive(ProgressPointsNotPassed[i], true);
                if (ProgressPointsPassed[i] && ProgressPointsPassed[i]->transform().Parent())
                    ProgressPointsPassed[i]->transform().Parent()->gameObject().SetActive(true);
            }
            CentreStageDots(stages);
            break;
        }
        case ProgressTypeEnum::None: break;
    }
}

// Takes whole percent, so 45 sets the bar to 0.45. The float overload takes a fraction instead:
// passing 1 means one percent, while 1.0f fills the bar. With the dots the argument is ignored and
// the player's own count of cleared stages is used.
void ScoreController::UpdateProgress(int progress) {
    switch (Indicator()) {
        case ProgressTypeEnum::ProgressBar: SetBar(static_cast<float>(progress) / 100.0f); break;
        case ProgressTypeEnum::Semaphore: {
            GameManager* gm = GameManager::Instance();
            int cleared = gm && gm->CurrentPlayerController ? gm->CurrentPlayerController->ProgressionPoints() : 0;
            // The stage in progress is lit along with the cleared ones: 2 cleared stages light
            // dots 0, 1 and 2. The cap keeps the last stage in range, and an empty list gives -1,
            // so the loop does not run.
            int last = std::min<int>(cleared, static_cast<int>(ProgressPointsPassed.size()) - 1);
            for (int i = 0; i <= last; ++i) {
                SetActive(ProgressPointsPassed[i], true);
                if (i < static_cast<int>(ProgressPointsNotPassed.size())) SetActive(ProgressPointsNotPassed[i], false);
            }
            break;
        }
        case ProgressTypeEnum::None: break;
    }
}

// Takes a fraction from 0 to 1. A fraction does not say which stage was reached, so with the dots
// the call only logs an error.
void ScoreController::UpdateProgress(float progress) {
    switch (Indicator()) {
        case ProgressTypeEnum::ProgressBar: SetBar(progress); break;
        case ProgressTypeEnum::Semaphore:
            engine::Log::Error("Error using method UpdateProgress(float) with Semaphore progress indicator");
            break;
        case ProgressTypeEnum::None: break;
    }
}

void ScoreController::SetMaxProgress() { SetBar(1.0f); }

void ScoreController::ShowScoreInPlay(bool inPlay) {
    // Remembered so that a later SetupProgressView keeps the score and the level label in the same
    // state.
    _scoreInPlay = inPlay;
    // The other indicators keep CurLevel2 hidden, so it is touched only with the dots.
    if (Indicator() == ProgressTypeEnum::Semaphore) SetLabelActive(CurLevel2, inPlay);
    GameManager* gm = GameManager::Instance();
    SetLabelActive(Score, inPlay && (gm ? gm->ActiveConfig().GameHasScore : true));
}

void ScoreController::ShowBestScore() {
    GameManager* gm = GameManager::Instance();
    SetText(BestScore, UiFormat::Apply(UiFormat::Localized(LocalizationKeys::BEST_SCORE_FORMAT, BEST_SCORE_FORMAT),
                                       gm ? gm->BestScore : 0));
}

void ScoreController::ShowLevelPassed() {
    SetText(AdditionalInfo, UiFormat::Localized(LocalizationKeys::LEVEL_PASSED_FORMAT, LEVEL_PASSED_FORMAT));
    if (AdditionalProgressFill) AdditionalProgressFill->SetFillAmount(1.0f);
}

void ScoreController::ShowPercentCompleted() {
    if (Indicator() == ProgressTypeEnum::None) return;
    // Rounds to the nearest percent: a bar at 0.456 reads 46. The fill below uses the unrounded
    // value, held within 0 to 1.
    SetText(AdditionalInfo,
            UiFormat::Apply(UiFormat::Localized(LocalizationKeys::LEVEL_PERCENT_FORMAT, LEVEL_PERCENT_FORMAT),
                            static_cast<int>(std::lround(BarValue() * 100.0f))));
    if (AdditionalProgressFill) AdditionalProgressFill->SetFillAmount(std::clamp(BarValue(), 0.0f, 1.0f));
}

// Acts only on a real change. Showing works from the hidden or idle state and hiding only from the
// shown one, so repeated calls do not restart the animation.
void ScoreController::ShowHideAdditionalInfo(bool show) {
    if (!AdditionalScoreGroup) return;
    const std::string& state = AdditionalScoreGroup->GetCurrentStateName();
    if (show && (state == "HideWindow" || state == "IdleWindow")) AdditionalScoreGroup->Play("ShowWindow", 0, 0.0f);
    else if (!show && state == "ShowWindow") AdditionalScoreGroup->Play("HideWindow", 0, 0.0f);
}

// The labels print the manager's CurrentScore, so the manager must already include the income when
// this is called. The income itself feeds only the floating label and the praise count.
void ScoreController::UpdateScore(int income) {
    ScoreInRow += income;
    if (ScoreEffectEnabled) SpawnScoreEffect(UiFormat::Apply(SCORE_INCREASE_FORMAT, income));
    if (PraiseEffectEnabled && !PraiseRoutineStarted) {
        // The increase that opens a window counts towards it but never earns a praise by itself.
        PraiseRoutineStarted = true;
        // With a threshold of 10, an income of 6 opens the window and a following 5 brings the sum
        // to 11 and earns the praise. A single 12 only opens the window; the next increase inside
        // it, even of 1, earns the praise.
        StartRoutine(PraiseCounter());
    } else if (PraiseRoutineStarted && ScoreInRow >= ScoreInSecForPraise) {
        PraisePlayer();
        // Cancels the pending PraiseCounter, which would otherwise wake during the next window and
        // wipe its sum early. It stops every routine of this component, so another one started
        // here would end too.
        StopAllRoutines();
        PraiseRoutineStarted = false;
        ScoreInRow = 0;
    }
    GameManager* gm = GameManager::Instance();
    SetText(Score, std::to_string(gm ? gm->CurrentScore : 0));
    if (AdditionalScore && Score) AdditionalScore->SetText(Score->Text);
    ResizeScore();
}

// Closes a window that ran out without praise; the points gathered in it are dropped and the next
// increase opens a new one.
engine::Routine ScoreController::PraiseCounter() {
    co_await engine::Wait{PRAISE_WINDOW_SEC};
    ScoreInRow = 0;
    PraiseRoutineStarted = false;
}

void ScoreController::PraisePlayer() {
    // A praise still on screen is left to finish, and the new one is skipped, not queued.
    if (!PraiseAnimator || !PraiseAnimator->IsName("PraiseTextIdle")) return;
    if (PraiseText && !PraisePhrases.empty()) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(PraisePhrases.size())));
        // The key list may be shorter than the phrase list; phrases beyond its end have no key of
        // their own and rely on the authored text passed alongside.
        const std::string key = pick < PraisePhraseKeys.size() ? PraisePhraseKeys[pick] : std::string();
        PraiseText->SetText(UiFormat::Localized(key, PraisePhrases[pick]));
    }
    PraiseAnimator->Play("PraiseTextShow", 0, 0.0f);
}

// From the low idle state the grow animation plays from its start. While it is running, further
// increases leave it alone, and in any other state the score is put straight into the high idle
// state, so quick scoring does not make it pulse from small again.
void ScoreController::ResizeScore() {
    if (!ScoreAnimator) return;
    const std::string& state = ScoreAnimator->GetCurrentStateName();
    if (state == "ScoreIdleLow") ScoreAnimator->Play("ScoreScaleUp", 0, 0.0f);
    else if (state != "ScoreScaleUp") ScoreAnimator->Play("ScoreIdleHigh");
}

void ScoreController::SpawnScoreEffect(const std::string& message) {
    if (!ScoreEffect) return;
    std::vector<engine::GameObject*> roots;
    // Empty entries are dropped before the draw, so each pick lands on a usable parent.
    for (const auto& r : ScoreEffectRoots)
        if (r) roots.push_back(r.Get());
    if (roots.empty()) {
        engine::Log::Error("ScoreController: ScoreEffectEnabled needs at least one ScoreEffectRoots entry");
        return;
    }
    engine::GameObject* parent = roots[engine::Random::Range(0, static_cast<int>(roots.size()))];
    engine::GameObject* label = engine::Instantiate(ScoreEffect, &parent->transform());
    // The label is a child of the chosen root, and its text is set only through
    // ScoreIncreaseEffectController; a template without that component appears with its authored
    // text.
    if (!label) return;
    if (auto* effect = label->GetComponent<ScoreIncreaseEffectController>()) effect->StartEffect(message);
}

// Covers the authored settings and widget references. ScoreInRow and PraiseRoutineStarted are left
// out, being state of the running level that ResetData clears.
void ScoreController::RegisterType() {
    engine::Register<ScoreController>("ScoreController")
        .Base<engine::Component>()
        .Field("PraiseEffectEnabled", &ScoreController::PraiseEffectEnabled)
        .Field("ScoreInSecForPraise", &ScoreController::ScoreInSecForPraise)
        .Field("PraisePhrases", &ScoreController::PraisePhrases)
        .Field("PraisePhraseKeys", &ScoreController::PraisePhraseKeys)
        .Field("ScoreEffectEnabled", &ScoreController::ScoreEffectEnabled)
        .Field("ScoreEffectRoots", &ScoreController::ScoreEffectRoots)
        .Field("ScoreEffect", &ScoreController::ScoreEffect)
        .Field("AdditionalScoreGroup", &ScoreController::AdditionalScoreGroup)
        .Field("PraiseAnimator", &ScoreController::PraiseAnimator)
        .Field("ScoreAnimator", &ScoreController::ScoreAnimator)
        .Field("PraiseText", &ScoreController::PraiseText)
        .Field("Score", &ScoreController::Score)
        .Field("AdditionalScore", &ScoreController::AdditionalScore)
        .Field("BestScore", &ScoreController::BestScore)
        .Field("AdditionalProgressFill", &ScoreController::AdditionalProgressFill)
        .Field("Progress", &ScoreController::Progress)
        .Field("ProgressPoints", &ScoreController::ProgressPoints)
        .Field("ProgressPointsPassed", &ScoreController::ProgressPointsPassed)
        .Field("ProgressPointsNotPassed", &ScoreController::ProgressPointsNotPassed)
        .Field("CurLevel", &ScoreController::CurLevel)
        .Field("NextLevel", &ScoreController::NextLevel)
        .Field("CurLevel2", &ScoreController::CurLevel2)
        .Field("AdditionalCurLevel", &ScoreController::AdditionalCurLevel)
        .Field("AdditionalInfo", &ScoreController::AdditionalInfo)
        .Field("ScoreSecondTransform", &ScoreController::ScoreSecondTransform)
        .Field("MainScreenLevel", &ScoreController::MainScreenLevel);
}

}  // namespace Quorlin::Casual::SDK
