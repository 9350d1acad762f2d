/*
 * Switches the daily-rewards window between collecting and counting down. InitializeDailies has to
 * supply the rewards first; ReinitilizeWindow then redraws the tiles and asks the game manager
 * whether a reward is due, which decides between the buttons and the timer. While the timer runs,
 * OnFrame lowers TimeLeft and, once it is used up, goes back to ReinitilizeWindow. Both ways of
 * collecting end there as well.
 */
#include "ui/DailyWindowController.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "flow/RewardOnce.h"
#include "frame/LocalizationKeys.h"
#include "frame/SdkLogger.h"
#include "services/QuorlinAdsManager.h"
#include "skins/RewardFieldNames.h"
#include "ui/DailyDayController.h"
#include "ui/GuiController.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

using AppSDK::Core::SdkLogger;
using AppSDK::Services::Ads::AdsPlacement;
using AppSDK::Services::Ads::QuorlinAdsManager;

namespace {
constexpr int64_t DAY_SEC = 24 * 60 * 60;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void DailyWindowController::InitializeDailies(const std::vector<DailyRewardEntity>& rewards) {
    LocalRewards = rewards;
    // Only a shortage of tiles is reported; ReinitilizeWindow stops at the shorter of the two
    // lists.
    if (Days.size() < LocalRewards.size())
        engine::Log::Error("DailyWindowController: " + std::to_string(LocalRewards.size()) +
                           " daily rewards but only " + std::to_string(Days.size()) +
                           " day tiles; the days without a tile are not shown");
}

void DailyWindowController::ReinitilizeWindow() {
    for (size_t k = 0; k < LocalRewards.size() && k < Days.size(); ++k)
        if (Days[k]) Days[k]->InitializeDay(LocalRewards[k]);

    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (!gm->IsDailyRewardAvailable()) {
        SetActive(OneButtonGroup, false);
        SetActive(ButtonsGroup, false);
        SetActive(CounterGroup, true);
        // The next reward is due a full 24 hours after the last collection, not at midnight.
        LocalDateTime next = gm->LastDailyReward.AddSeconds(DAY_SEC);
        TimeLeft = static_cast<float>(next.ToSeconds() - gm->LocalNow().ToSeconds());
        StartStopTimer(true);
        // Drawn at once, so the label never shows a stale time for a frame.
        ShowCountdown();
        if (Counter) SdkLogger::Info("Daily reward countdown: " + Counter->Text);
        return;
    }
    SetActive(CounterGroup, false);
    StartStopTimer(false);
    int n = static_cast<int>(LocalRewards.size());
    bool skinToday = false;
    if (n > 0) {
        // The list index of today's reward: day 9 with 7 rewards gives 8 % 7 = 1, the second
        // entry.
        int i = ((gm->CurrentDay - 1) % n + n) % n;
        // Holds on the first pass only: day 7 has i = 6 and 7 <= 7, while day 14 has the same i
        // but 14 > 7, so it gets the coin buttons.
        skinToday = LocalRewards[i].isSkin && gm->CurrentDay <= i + 1;
    }
    SetActive(OneButtonGroup, skinToday);
    SetActive(ButtonsGroup, !skinToday);
}

void DailyWindowController::GetReward(bool multiplied) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->IsDailyRewardAvailable()) {
        if (multiplied) {
            // The ad reports back later, when the window may be gone, so the callback tests its
            // reference first.
            engine::Ref<DailyWindowController> self(this);
            auto onRewarded = RewardOnce([self] {
                if (self) self->OnAddCoinsShownSuccess();
            });
            if (ShowRewardedSeam) ShowRewardedSeam(onRewarded);
            else QuorlinAdsManager::ShowRewarded(onRewarded, AdsPlacement::coins, nullptr);
            // Nothing is paid yet: the multiplied reward and the redraw wait for
            // OnAddCoinsShownSuccess.
            return;
        }
        gm->GetDailyReward(false);
    }
    // Also reached when no reward is due, in which case the call just brings the countdown back up
    // to date.
    ReinitilizeWindow();
}

void DailyWindowController::OnAddCoinsShownSuccess() {
    if (GameManager* gm = GameManager::Instance()) gm->GetDailyReward(true);
    ReinitilizeWindow();
}

void DailyWindowController::Close_GUIAction() {
    if (GuiController* gui = GuiController::Current()) {
        gui->ShowHideDailies(false);
        return;
    }
    // Without an interface controller the window stays as it is and only the countdown stops.
    StartStopTimer(false);
}

void DailyWindowController::ShowCountdown() {
    // The clock reads whole seconds, so right after a collection the span is exactly one day, which the
    // hours-minutes-seconds display would show as 0:00:00; the true remainder is just under a day.
    double shown = TimeLeft;
    // A span of 86400 seconds becomes 86399 and reads 23:59:59. Longer spans from 86401 up are
    // left alone.
    if (shown >= DAY_SEC && shown < DAY_SEC + 1) shown = DAY_SEC - 1;
    if (Counter)
        Counter->SetText(UiFormat::Apply(
            UiFormat::Localized(LocalizationKeys::DAILY_COUNTDOWN_FORMAT, COUNTDOWN_FORMAT), ConverToDateTime(shown)));
}

void DailyWindowController::OnFrame() {
    if (!TimerStarted) return;
    // The frame that crosses zero still draws the label; the redraw follows on the next frame. If
    // the reward is not due even then, ReinitilizeWindow computes a new TimeLeft and the countdown
    // goes on.
    if (TimeLeft > 0.0f) {
        TimeLeft -= engine::Time::deltaTime();
        ShowCountdown();
        return;
    }
    ReinitilizeWindow();
}

std::string DailyWindowController::ConverToDateTime(double spanSeconds) {
    // A span's components truncate towards zero, so the last tick below zero gives negative ones.
    auto total = static_cast<int64_t>(std::trunc(spanSeconds));
    // The remainder by 24 drops whole days: 90061 seconds is a day and 1:01:01, and only 1:01:01
    // is returned.
    int64_t hours = total / 3600 % 24;
    int64_t minutes = total / 60 % 60;
    int64_t seconds = total % 60;
    // Negative parts skip the zero padding: -1.5 truncates to -1 and gives "0:0:-1".
    if (hours < 0 || minutes < 0 || seconds < 0)
        return std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                  static_cast<int>(seconds));
    return text;
}

void DailyWindowController::RegisterType() {
    engine::Register<DailyWindowController>("DailyWindowController")
        .Base<engine::Component>()
        .Field("Days", &DailyWindowController::Days)
        .Field("ButtonsGroup", &DailyWindowController::ButtonsGroup)
        .Field("OneButtonGroup", &DailyWindowController::OneButtonGroup)
        .Field("CounterGroup", &DailyWindowController::CounterGroup)
        .Field("Counter", &DailyWindowController::Counter)
        .Method("GetReward", &DailyWindowController::GetReward)
        .Method("Close_GUIAction", &DailyWindowController::Close_GUIAction);
}

}  // namespace Quorlin::Casual::SDK
