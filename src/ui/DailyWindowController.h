#pragma once
// The daily-rewards window: one tile per day of the cycle, the collect buttons while a reward is due,
// otherwise the countdown to the next one. The bookkeeping (day, last collection, paying out) is
// GameManager's.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/DailyRewardEntity.h"

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class DailyDayController;

class DailyWindowController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string COUNTDOWN_FORMAT = "NEW IN {0}";

    std::vector<engine::Ref<DailyDayController>> Days;  // the tiles, in day order
    engine::Ref<engine::GameObject> ButtonsGroup;       // collect, and collect multiplied for an ad
    engine::Ref<engine::GameObject> OneButtonGroup;     // a single collect button (skin days)
    engine::Ref<engine::GameObject> CounterGroup;
    engine::Ref<engine::UiText> Counter;
    std::vector<DailyRewardEntity> LocalRewards;  // the cycle, given by InitializeDailies
    bool TimerStarted = false;                    // the countdown to the next reward runs while the window is open
    float TimeLeft = 0.0f;                        // seconds until the next reward

    // The rewarded ad of the multiplied collection. Default: QuorlinAdsManager::ShowRewarded (coins).
    std::function<void(std::function<void()> onRewarded)> ShowRewardedSeam;

    void InitializeDailies(const std::vector<DailyRewardEntity>& rewards);
    // Brings the tiles, the buttons and the countdown up to date (on opening and after a collection).
    void ReinitilizeWindow();
    void GetReward(bool multiplied);
    void OnAddCoinsShownSuccess();
    void StartStopTimer(bool start) { TimerStarted = start; }
    // The close button: the window flow hides the window and stops the countdown.
    void Close_GUIAction();

    // The hours, minutes and seconds of a span ("7:05:09"); whole days are not shown.
    static std::string ConverToDateTime(double spanSeconds);

    void OnFrame() override;

private:
    void ShowCountdown();
};

}  // namespace Quorlin::Casual::SDK
