#include "skins/SkinsConfigurationPreset.h"

namespace Quorlin::Casual::SDK {

std::optional<Skin> SkinsConfigurationPreset::GetSkinById(int id) const {
    for (const Skin& s : Skins)
        if (s.Index == id) return s;
    return std::nullopt;
}

std::pair<bool, AppSDK::Services::SkinInfo> SkinsConfigurationPreset::GetSkinInfo(int skinIndex) const {
    // TODO(skins): build the record by uniqueness; until then no unlock is reported.
    (void)skinIndex;
    return {false, {}};
}

}  // namespace Quorlin::Casual::SDK
