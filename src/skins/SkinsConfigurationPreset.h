#pragma once
// The skin catalogue (configuration asset).
#include <optional>
#include <utility>
#include <vector>

#include "services/SkinInfo.h"
#include "skins/Skin.h"

namespace Quorlin::Casual::SDK {

struct SkinsConfigurationPreset {
    std::vector<Skin> Skins;

    // The first entry with that id, or none.
    std::optional<Skin> GetSkinById(int id) const;
    // (found, record); unfinished: the record's rarity and getting type table comes with the catalogue.
    std::pair<bool, AppSDK::Services::SkinInfo> GetSkinInfo(int skinIndex) const;
};

}  // namespace Quorlin::Casual::SDK
