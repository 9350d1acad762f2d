/*
 * Animates the accumulation bar from a stored percentage to a new one. StartAccumulation records
 * the range and starts BeginFill, which after a delay sets AccumulationStarted; OnFrame then
 * advances the bar until it reaches the end. Below 100 the window is unlocked as filling begins,
 * while a fill to 100 ends in ReportGoal instead.
 */
#include "ui/AccumulationHelper.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "ui/GuiController.h"
#include "ui/UiFormat.h"

namespace Quorlin::Casual::SDK {

void AccumulationHelper::Show(float percent, int label) {
    if (Percents) Percents->SetText(UiFormat::Apply("{0}%", label));
    // Percentages run 0 to 100 but the image takes a fraction: 45 shows "45%" and fills 0.45.
    if (FillImage) FillImage->SetFillAmount(percent / 100.0f);
}

void AccumulationHelper::InitializePercent() {
    GameManager* gm = GameManager::Instance();
    int stored = gm ? gm->CurrentAccumulationProgress : 0;
    Show(static_cast<float>(stored), stored);
}

void AccumulationHelper::StartAccumulation(int startProgress, int endProgress, int) {
    LocalStartProgress = static_cast<float>(startProgress);
    LocalEndProgress = static_cast<float>(endProgress);
    // Set before the routine starts, because BeginFill reads it after its delay.
    NeedUnlockSkin = endProgress >= 100;
    StartRoutine(BeginFill());
}

engine::Routine AccumulationHelper::BeginFill() {
    co_await engine::Wait{FILL_START_DELAY_SEC};
    CurrentProgress = LocalStartProgress;
    AccumulationStarted = true;
    GuiController* gui = GuiController::Current();
    if (!NeedUnlockSkin && gui) gui->UnlockAccumulationScreen();
}

engine::Routine AccumulationHelper::ReportGoal() {
    co_await engine::Wait{GOAL_REACHED_DELAY_SEC};
    if (GuiController* gui = GuiController::Current()) gui->AccumulationGoalReached();
}

void AccumulationHelper::OnFrame() {
    if (!AccumulationStarted) return;
    // From 20 to 50 at 9 points per second takes about 3.3 seconds. Equal start and end skip
    // straight to the finish.
    if (LocalEndProgress - CurrentProgress > 0.05f) {
        CurrentProgress += FillSpeed * engine::Time::deltaTime();
        Show(CurrentProgress, static_cast<int>(std::lround(CurrentProgress)));
        return;
    }
    CurrentProgress = LocalEndProgress;
    // Cleared first, so ReportGoal is started once per fill.
    AccumulationStarted = false;
    if (!NeedUnlockSkin) return;
    Show(100.0f, 100);
    StartRoutine(ReportGoal());
}

void AccumulationHelper::RegisterType() {
    engine::Register<AccumulationHelper>("AccumulationHelper")
        .Base<engine::Component>()
        .Field("Percents", &AccumulationHelper::Percents)
        .Field("FillImage", &AccumulationHelper::FillImage)
        .Field("FillSpeed", &AccumulationHelper::FillSpeed);
}

}  // namespace Quorlin::Casual::SDK
