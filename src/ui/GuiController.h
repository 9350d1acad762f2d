#pragma once
// The main scene's interface controller. Unfinished: the window flow is not built yet; StartGame and
// RestartGame forward to GameManager so that scenes and tests can drive a level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "frame/CommonGameConfig.h"

namespace Quorlin::Casual::SDK {

class ScoreController;
class DailyWindowController;

class GuiController : public engine::Component {
public:
    engine::Ref<Casual::SDK::ScoreController> ScoreController;       // the score display
    engine::Ref<Casual::SDK::DailyWindowController> DailiesWindow;   // content of the dailies window

    void InitializeGui(const CommonGameConfig& activeConfig, int progressionPoints);
    void GameOver(bool failed);
    void StartGame();
    void RestartGame();
    void ShowHideRateApp(bool show);
    void UpdateCoins(bool updateCustomizeBuyButton);
    void UpdateKeys();
    void ShowCoinsForced(bool show, bool hideKeys);
    void ActionsAfterComplete();
    void ShowPrizeMachineOrDone();
    void ShowHideDailies(bool show);
    // The coin-collect effect and its two timings (seconds).
    void PlayCoinsEffect(const engine::Vec3& position);
    float SummaryDelayForIncreaseCoins() const;
    float DelayBeforeIncreaseCoins() const;
};

}  // namespace Quorlin::Casual::SDK
