#pragma once
// What the game flow asks of the interface: the windows it opens around a level, the coin and key
// counters, the coin burst it waits for, and the score panel. The interface controller lives in ui
// above the flow and implements this; GameManager finds it in the scene as a component of this type.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "flow/DailyRewardEntity.h"

namespace engine {
class Transform;
}

namespace Quorlin::Casual::SDK {

struct CommonGameConfig;

class GuiView : public engine::Component {
public:
    virtual void InitializeGui(const CommonGameConfig& activeConfig, int progressionPoints) = 0;
    virtual void GameOver(bool failed) = 0;
    virtual void ShowPrizeMachineOrDone() = 0;
    virtual void ActionsAfterComplete() = 0;

    // ---- score panel ----
    virtual void UpdateScore(int income) = 0;
    virtual void UpdateProgress(int progress) = 0;
    virtual void ResetProgressionData(int maxProgress) = 0;

    // ---- counters and the coin burst ----
    virtual void UpdateCoins(bool updateCustomizeBuyButton) = 0;
    virtual void UpdateKeys() = 0;
    virtual void ShowCoinsForced(bool show, bool hideKeys) = 0;
    virtual void PlayCoinsEffect(const engine::Vec3& position) = 0;
    virtual float SummaryDelayForIncreaseCoins() const = 0;  // seconds from the first coin's arrival to the last
    virtual float DelayBeforeIncreaseCoins() const = 0;      // seconds before the first coin arrives

    // ---- utility windows ----
    virtual void ShowHideRateApp(bool show) = 0;
    virtual void ShowHideError(bool show) = 0;
    // The error window's root, whose labels the flow may reword before showing it; null without one.
    virtual engine::Transform* ErrorWindow() const = 0;
    virtual void InitializeDailies(const std::vector<DailyRewardEntity>& rewards) = 0;
    virtual void ShowHideDailies(bool show) = 0;
    // Whether the daily reward window is up (a notice waits for it rather than covering it).
    virtual bool DailiesShown() const { return false; }
};

}  // namespace Quorlin::Casual::SDK
