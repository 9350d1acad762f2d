/*
 * Registers the interface types, then the consent dialog and the developer overlays, once per
 * process; a static flag turns later calls into no-ops.
 */
#include "frame/DevToolsTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "frame/FrameRateCounterComponent.h"
#include "frame/QUORLIN_DEV_CANVAS.h"
#include "frame/QuorlinAlphaScreenshot.h"
#include "frame/QuorlinGDPRCanvas.h"

namespace Quorlin::AppSDK {

void RegisterDevToolsTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so a call made from within one of them would return at once.
    done = true;
    engine::RegisterUiTypes();
    QuorlinGDPRCanvas::RegisterType();

    Casual::SDK::QUORLIN_DEV_CANVAS::RegisterType();

    Dev::FrameRateCounterComponent::RegisterType();

    Dev::QuorlinAlphaScreenshot::RegisterType();
}

}  // namespace Quorlin::AppSDK
