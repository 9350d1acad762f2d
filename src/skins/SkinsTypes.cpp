#include "skins/SkinsTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"
#include "skins/CustomizeWindowView.h"
#include "skins/SkinAppearance.h"
#include "skins/SkinPreviewCamera.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPresetField.h"

namespace Quorlin::Casual::SDK {

void RegisterSkinsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    SkinsConfigurationPreset::RegisterAsset();
    SkinsController::RegisterType();
    // Named for the error about a CustomizeUiController reference that lacks the window (abstract).
    engine::Register<CustomizeWindowView>("CustomizeWindowView");
    SkinAppearance::RegisterType();
    SkinPreviewCamera::RegisterType();
}

}  // namespace Quorlin::Casual::SDK
