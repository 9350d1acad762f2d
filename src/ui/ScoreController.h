#pragma once
// Draws the in-play score, the best score, the level number, the level progress (a bar with the level
// numbers at its ends, or a row of one dot per stage) and the praise texts earned by scoring fast.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/CommonGameConfig.h"

namespace engine {
class Template;
using TemplateRef = std::shared_ptr<const Template>;
class Animator;
class GameObject;
class Slider;
class Transform;
class UiImage;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class ScoreController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string BEST_SCORE_FORMAT = "BEST: {0}";
    static inline const std::string LEVEL_PASSED_FORMAT = "COMPLETED";
    static inline const std::string LEVEL_PERCENT_FORMAT = "{0}% COMPLETED";
    static inline const std::string LEVEL_FORMAT = "LEVEL {0}";
    static inline const std::string SCORE_INCREASE_FORMAT = "+{0}";
    static constexpr float PRAISE_WINDOW_SEC = 1.0f;  // game time a praise must be earned within

    bool PraiseEffectEnabled = true;
    int ScoreInSecForPraise = 10;  // score to gather within one praise window
    std::vector<std::string> PraisePhrases{"AMAZING!", "PERFECT!", "GREAT!"};
    // Table key of each phrase, by position; a phrase without a key (or its text) stays as written.
    std::vector<std::string> PraisePhraseKeys{"praise_amazing", "praise_perfect", "praise_great"};
    bool ScoreEffectEnabled = false;                                // floating "+N" labels
    std::vector<engine::Ref<engine::GameObject>> ScoreEffectRoots;  // possible parents of a floating label
    engine::TemplateRef ScoreEffect;                     // the floating label (carries a ScoreIncreaseEffectController)
    engine::Ref<engine::Animator> AdditionalScoreGroup;  // end-of-level info group
    engine::Ref<engine::Animator> PraiseAnimator;
    engine::Ref<engine::Animator> ScoreAnimator;  // score label size
    engine::Ref<engine::UiText> PraiseText;
    engine::Ref<engine::UiText> Score;
    engine::Ref<engine::UiText> AdditionalScore;
    engine::Ref<engine::UiText> BestScore;
    engine::Ref<engine::Slider> Progress;                                  // 0..1
    engine::Ref<engine::GameObject> ProgressPoints;                        // container of the semaphore dots
    std::vector<engine::Ref<engine::GameObject>> ProgressPointsPassed;     // lit dot of each stage
    std::vector<engine::Ref<engine::GameObject>> ProgressPointsNotPassed;  // unlit dot of each stage
    engine::Ref<engine::UiText> CurLevel;                                  // bar look: level at the bar's left end
    engine::Ref<engine::UiText> NextLevel;                                 // bar look: level at the right end
    engine::Ref<engine::UiText> CurLevel2;                                 // semaphore look: level label
    engine::Ref<engine::UiText> AdditionalCurLevel;
    engine::Ref<engine::UiText> AdditionalInfo;            // result line of the end-of-level group
    engine::Ref<engine::UiImage> AdditionalProgressFill;   // the result as a bar: full on a win, the share on a loss
    engine::Ref<engine::GameObject> ScoreSecondTransform;  // where the score goes without a progress look
    engine::Ref<engine::UiText> MainScreenLevel;           // the main screen's "LEVEL N"

    int ScoreInRow = 0;                 // score gathered in the open praise window
    bool PraiseRoutineStarted = false;  // a praise window is open

    // Rewrites the level and best-score labels whenever a localization table loads.
    void OnStart() override;

    void InitializePlayerProgressionData(int maxProgressValue);
    void ResetData(int maxProgressValue);
    void SetupProgressView();
    void UpdateScore(int income);
    void UpdateProgress(int progress);
    void UpdateProgress(float progress);
    void ShowBestScore();
    // The "LEVEL N" labels of the current level, in the player's language.
    void ShowLevel();
    void ShowLevelPassed();
    void ShowPercentCompleted();
    void SetMaxProgress();
    void ShowHideAdditionalInfo(bool show);
    // The main screen shows the level title and the best score; the running score (still 0 there)
    // would stack a third label over the arena, so it shows only once a level is under way.
    void ShowScoreInPlay(bool inPlay);

    void ResetProgress(int maxProgressValue);
    void PraisePlayer();
    void ResizeScore();
    void SpawnScoreEffect(const std::string& message);

private:
    bool _scoreInPlay = false;
    engine::Routine PraiseCounter();
    ProgressTypeEnum Indicator() const;
    void SetBar(float value);
    float BarValue() const;
    void CentreStageDots(int stages);

    float _stageSpacing = 0.0f;  // authored distance between two stage dots, read on first use
};

}  // namespace Quorlin::Casual::SDK
