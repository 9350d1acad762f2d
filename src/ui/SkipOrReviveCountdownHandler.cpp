/*
 * Passes the end of the countdown on to the current GuiController, which decides what happens
 * next.
 */
#include "ui/SkipOrReviveCountdownHandler.h"

#include "engine/assets/Fields.h"
#include "flow/GameManager.h"
#include "ui/GuiController.h"

namespace Quorlin::Casual::SDK {

void SkipOrReviveCountdownHandler::CountdownEnded() {
    // With no current GuiController the event is dropped without a log entry.
    if (GuiController* gui = GuiController::Current()) gui->SkipOrReviveCountdownFailed();
}

void SkipOrReviveCountdownHandler::RegisterType() {
    engine::Register<SkipOrReviveCountdownHandler>("SkipOrReviveCountdownHandler")
        .Base<engine::Component>()
        .Method("CountdownEnded", &SkipOrReviveCountdownHandler::CountdownEnded);
}

}  // namespace Quorlin::Casual::SDK
