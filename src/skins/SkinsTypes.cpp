#include "skins/SkinsTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"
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
    SkinAppearance::RegisterType();
    SkinPreviewCamera::RegisterType();
}

}  // namespace Quorlin::Casual::SDK
