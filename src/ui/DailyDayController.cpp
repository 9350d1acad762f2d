#include "ui/DailyDayController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"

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
    int today = n > 0 ? ((currentDay - 1) % n + n) % n + 1 : 1;

    bool showSkin = daySettings.isSkin && DayNumber >= currentDay;
    SetActive(CarGroup, showSkin);
    SetActive(CoinsGroup, !showSkin);

    bool isToday = DayNumber == today;
    SetActive(ActiveDayBG, isToday);
    SetActive(NotActiveDayBG, !isToday);
    if (Canvas) Canvas->Alpha = (!isToday && DayNumber < today) ? PAST_DAY_ALPHA : 1.0f;

    if (CoinsReward) CoinsReward->SetText(std::to_string(daySettings.isSkin ? daySettings.AlternativeValue : daySettings.Value));
}

}  // namespace Quorlin::Casual::SDK
