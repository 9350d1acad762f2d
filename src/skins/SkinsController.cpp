#include "skins/SkinsController.h"

namespace Quorlin::Casual::SDK {

void SkinsController::ChangeSkin(int skinIndex, bool needShowPreview) {
    // TODO(skins): instantiate the skin template under the player root and report it to GameManager.
    (void)skinIndex;
    (void)needShowPreview;
}

std::vector<Skin> SkinsController::GetSkins(SkinUniqueness uniqueness) const {
    std::vector<Skin> out;
    if (!SkinsPreset) return out;
    for (const Skin& s : SkinsPreset->Skins)
        if (s.Uniqueness == uniqueness) out.push_back(s);
    return out;
}

std::pair<bool, AppSDK::Services::SkinInfo> SkinsController::GetSkinInfo(int skinIndex) const {
    if (!SkinsPreset) return {false, {}};
    return SkinsPreset->GetSkinInfo(skinIndex);
}

}  // namespace Quorlin::Casual::SDK
