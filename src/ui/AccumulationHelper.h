#pragma once
// The skin accumulation bar of a win window group: shows the stored percentage and fills towards the
// new one, then tells the window flow when its buttons may be pressed and when the goal is reached.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class AccumulationHelper : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float FILL_START_DELAY_SEC = 0.8f;  // the window's show animation plays first
    static constexpr float GOAL_REACHED_DELAY_SEC = 0.5f;

    engine::Ref<engine::UiText> Percents;    // "{0}%"
    engine::Ref<engine::UiImage> FillImage;  // fill 0..1
    float FillSpeed = 9.0f;                  // percentage points per second
    float LocalStartProgress = 0.0f;
    float LocalEndProgress = 0.0f;
    bool AccumulationStarted = false;  // the bar is filling
    bool NeedUnlockSkin = false;       // this fill ends at 100 %
    float CurrentProgress = 0.0f;      // percentage shown now

    void InitializePercent();
    void StartAccumulation(int startProgress, int endProgress, int skinIndex);

    void OnStart() override { InitializePercent(); }
    void OnFrame() override;

private:
    engine::Routine BeginFill();
    engine::Routine ReportGoal();
    void Show(float percent, int label);
};

}  // namespace Quorlin::Casual::SDK
