#pragma once
// One tile of the daily-rewards window: today's or another day's background, the coins it pays and,
// on the first pass through the cycle, the skin it gives.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/DailyRewardEntity.h"

namespace engine {
class CanvasGroup;
class GameObject;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class DailyDayController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float PAST_DAY_ALPHA = 0.7f;

    int DayNumber = 1;  // 1-based place in the cycle
    engine::Ref<engine::GameObject> ActiveDayBG;
    engine::Ref<engine::GameObject> NotActiveDayBG;
    engine::Ref<engine::UiText> CoinsReward;
    engine::Ref<engine::GameObject> CoinsGroup;
    engine::Ref<engine::GameObject> CarGroup;       // the skin picture
    engine::Ref<engine::GameObject> CollectedMark;  // the tick on a day already collected in this cycle
    engine::Ref<engine::CanvasGroup> Canvas;        // taken from the tile's own object when not set

    void OnStart() override { BindCanvas(); }
    void InitializeDay(const DailyRewardEntity& daySettings);

private:
    void BindCanvas();
};

}  // namespace Quorlin::Casual::SDK
