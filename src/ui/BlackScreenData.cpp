/*
 * Forwards the fade animation's event to the full-screen controller; if no controller instance
 * exists, the event is dropped.
 */
#include "ui/BlackScreenData.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "ui/FullScreenController.h"

namespace Quorlin::Casual::SDK {

void BlackScreenData::Shown_AnimAction() {
    if (FullScreenController* fs = FullScreenController::Instance()) fs->InvokeOnShown();
}

void BlackScreenData::RegisterType() {
    // The method name is what the animation event binds to, so it must match the content.
    engine::Register<BlackScreenData>("BlackScreenData")
        .Base<engine::Component>()
        .Field("Animator", &BlackScreenData::Animator)
        .Method("Shown_AnimAction", &BlackScreenData::Shown_AnimAction);
}

}  // namespace Quorlin::Casual::SDK
