/*
 * Flattens an unlocked skin into text fields, using the shared enum texts.
 */
#include "services/SkinInfo.h"

#include "services/ServicesEnumTexts.h"

namespace Quorlin::AppSDK::Services {

// Inside the struct, SkinType and the like name the members, not the enums; each member's type
// picks its ToString overload.
engine::Value::Object SkinInfo::GetFields() const {
    return {{"skin_type", ToString(SkinType)},
            {"skin_name", "skin_" + std::to_string(SkinId)},
            {"skin_rarity", ToString(SkinRarityType)},
            {"unlock_type", ToString(SkinGettingType) + "_" + ToString(CurrencyType)}};
}

}  // namespace Quorlin::AppSDK::Services
