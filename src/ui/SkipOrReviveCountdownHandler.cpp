/*
 * Turns the fill of a ring that an animation drains into a whole number of seconds, rewriting the
 * label only when that number changes, and passes the animation's end on to the current GUI
 * controller.
 */
#include "ui/SkipOrReviveCountdownHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "ui/GuiController.h"

namespace Quorlin::Casual::SDK {

void SkipOrReviveCountdownHandler::OnFrame() {
    if (!Fill || !Number) return;
    const float left = std::clamp(Fill->FillAmount, 0.0f, 1.0f) * CountdownSec;
    // Rounds up, so 3.2 s left reads 4 and 0 appears only at the very end; the 1e-4 margin keeps
    // float noise such as 3.00005 from reading 4.
    const int seconds = static_cast<int>(std::ceil(left - 1e-4f));
    if (seconds == _shown) return;
    _shown = seconds;
    Number->SetText(std::to_string(seconds));
}

void SkipOrReviveCountdownHandler::CountdownEnded() {
    if (GuiController* gui = GuiController::Current()) gui->SkipOrReviveCountdownFailed();
}

void SkipOrReviveCountdownHandler::RegisterType() {
    engine::Register<SkipOrReviveCountdownHandler>("SkipOrReviveCountdownHandler")
        .Base<engine::Component>()
        .Field("Fill", &SkipOrReviveCountdownHandler::Fill)
        .Field("Number", &SkipOrReviveCountdownHandler::Number)
        .Field("CountdownSec", &SkipOrReviveCountdownHandler::CountdownSec)
        .Method("CountdownEnded", &SkipOrReviveCountdownHandler::CountdownEnded);
}

}  // namespace Quorlin::Casual::SDK
