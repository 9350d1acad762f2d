/*
 * Runs the registration of the window, its cells and the selector handler behind one static flag:
 * the first call sets it, and a later call returns before registering anything again.
 */
#include "ui/CustomizeTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/CustomizeWindowController.h"
#include "ui/SkinButton.h"
#include "ui/SkinRandomSelectorAnimHandler.h"

namespace Quorlin::Casual::SDK {

void RegisterCustomizeTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    CustomizeWindowController::RegisterType();
    SkinButton::RegisterType();
    SkinRandomSelectorAnimHandler::RegisterType();
}

}  // namespace Quorlin::Casual::SDK
