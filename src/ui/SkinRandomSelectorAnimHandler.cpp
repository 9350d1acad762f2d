/*
 * Passes an animation event on to the SkinButton found through the object's parents, which does
 * the actual unlocking.
 */
#include "ui/SkinRandomSelectorAnimHandler.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/SkinButton.h"

namespace Quorlin::Casual::SDK {

void SkinRandomSelectorAnimHandler::UnlockSkin() {
    if (SkinButton* cell = gameObject().GetComponentInParent<SkinButton>()) {
        cell->UnlockSkin();
        return;
    }
    // Reached when no cell was found: nothing is revealed, and the log names the object whose
    // place in the hierarchy needs checking.
    engine::Log::Error("SkinRandomSelectorAnimHandler on '" + gameObject().name() +
                       "': no SkinButton among its parents");
}

void SkinRandomSelectorAnimHandler::RegisterType() {
    engine::Register<SkinRandomSelectorAnimHandler>("SkinRandomSelectorAnimHandler")
        .Base<engine::Component>()
        .Method("UnlockSkin", &SkinRandomSelectorAnimHandler::UnlockSkin);
}

}  // namespace Quorlin::Casual::SDK
