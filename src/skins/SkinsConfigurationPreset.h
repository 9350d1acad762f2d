#pragma once
// The skin catalogue (configuration asset, content/skins/<name>.json):
//   { "Skins": [ { "Index": 10, "Uniqueness": "Common", "IconLocked": "skins/icons/skin_10_locked",
//                  "IconUnlocked": "skins/icons/skin_10", "SkinTemplate": "skins/skin_10",
//                  "SkinPreviewTemplate": "skins/skin_10_preview" }, ... ] }
// Templates are loaded with the catalogue, so a missing or broken one refuses the catalogue with the
// file and the JSON path of the entry. Ids are expected to be unique; lookups take the first entry.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/SkinInfo.h"
#include "skins/Skin.h"

namespace Quorlin::Casual::SDK {

struct SkinsConfigurationPreset {
    static inline const std::string KIND = "SkinsConfigurationPreset";  // resource kind

    std::vector<Skin> Skins;  // catalogue order

    // The first entry with that id, or none.
    std::optional<Skin> GetSkinById(int id) const;
    // (found, analytics record); false for unknown ids and for surprise-chest skins, whose unlock is
    // not reported.
    std::pair<bool, AppSDK::Services::SkinInfo> GetSkinInfo(int skinIndex) const;

    // Registers the record fields and the resource kind; idempotent.
    static void RegisterAsset();
    // The catalogue at a resource path ("skins/skins_catalogue"); nullptr with the errors (one per line,
    // "FILE: /PATH: message") when missing or malformed.
    static std::shared_ptr<const SkinsConfigurationPreset> Load(const std::string& resourcePath, std::string* error);
};

}  // namespace Quorlin::Casual::SDK
