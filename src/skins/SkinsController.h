#pragma once
// The skin catalogue's scene driver: which fighter is playable, previews, catalogue queries.
// Only what GameManager calls exists so far; ChangeSkin and the previews are unfinished.
#include <memory>
#include <utility>
#include <vector>

#include "frame/GenericMBSingletone.h"
#include "skins/SkinsConfigurationPreset.h"

namespace Quorlin::Casual::SDK {

class SkinsController : public AppSDK::Core::GenericMBSingletone<SkinsController> {
public:
    std::shared_ptr<const SkinsConfigurationPreset> SkinsPreset;  // the catalogue

    // Unfinished: must instantiate the skin's fighter and call GameManager::SwitchCurrentSkin.
    void ChangeSkin(int skinIndex, bool needShowPreview);
    // Entries of that uniqueness in catalogue order (empty without a catalogue).
    std::vector<Skin> GetSkins(SkinUniqueness uniqueness) const;
    std::pair<bool, AppSDK::Services::SkinInfo> GetSkinInfo(int skinIndex) const;
};

}  // namespace Quorlin::Casual::SDK
