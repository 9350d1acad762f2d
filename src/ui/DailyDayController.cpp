/*
 * Dresses one tile of the daily rewards for the current day. InitializeDay compares the tile's
 * DayNumber with GameManager's running day count and with that count wrapped into the cycle, then
 * switches the groups, backgrounds, fade and tick to match.
 */
#include "ui/DailyDayController.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "skins/RewardFieldNames.h"

namespace Quorlin::Casual::SDK {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void DailyDayController::BindCanvas() {
    if (!Canvas) Canvas = engine::Ref<engine::CanvasGroup>(gameObject().GetComponent<engine::CanvasGroup>());
}

void DailyDayController::InitializeDay(const DailyRewardEntity& daySettings) {
    BindCanvas();
    GameManager* gm = GameManager::Instance();
    int currentDay = gm ? gm->CurrentDay : 1;
    int n = gm ? gm->GetTotalDailyRewards() : 0;
    // Wraps the running day into 1..n; the added n keeps the result in range for a day below 1.
    // With n = 7, day 9 gives 8 % 7 + 1 = 2, and day 0 gives (-1 + 7) % 7 + 1 = 7.
    int today = n > 0 ? ((currentDay - 1) % n + n) % n + 1 : 1;

    // Compared with the unwrapped day, unlike the backgrounds: on day 9 of a 7-day cycle, tile 2
    // is today's tile but shows coins, since 2 < 9.
    bool showSkin = daySettings.isSkin && DayNumber >= currentDay;
    SetActive(CarGroup, showSkin);
    SetActive(CoinsGroup, !showSkin);

    bool isToday = DayNumber == today;
    SetActive(ActiveDayBG, isToday);
    SetActive(NotActiveDayBG, !isToday);
    const bool collected = !isToday && DayNumber < today;
    if (Canvas) Canvas->Alpha = collected ? PAST_DAY_ALPHA : 1.0f;
    SetActive(CollectedMark, collected);

    if (CoinsReward)
        CoinsReward->SetText(std::to_string(daySettings.isSkin ? daySettings.AlternativeValue : daySettings.Value));
}

void DailyDayController::RegisterType() {
    engine::Register<DailyDayController>("DailyDayController")
        .Base<engine::Component>()
        .Field("DayNumber", &DailyDayController::DayNumber)
        .Field("ActiveDayBG", &DailyDayController::ActiveDayBG)
        .Field("NotActiveDayBG", &DailyDayController::NotActiveDayBG)
        .Field("CoinsReward", &DailyDayController::CoinsReward)
        .Field("CoinsGroup", &DailyDayController::CoinsGroup)
        .Field("CarGroup", &DailyDayController::CarGroup)
        .Field("CollectedMark", &DailyDayController::CollectedMark)
        .Field("Canvas", &DailyDayController::Canvas);
}

}  // namespace Quorlin::Casual::SDK
