#pragma once
// The analytics record of an unlocked skin.
#include "engine/core/Value.h"
#include "services/SkinUniqueness.h"

namespace Quorlin::AppSDK::Services {

enum class SkinGettingType : int { random = 0, specific = 1 };
enum class SkinRarityType : int { common = 0, rare = 1, epic = 2 };
enum class SkinType : int { character = 0 };
enum class CurrencyType : int { currency = 0, ads = 1, achievement = 2 };

struct SkinInfo {
    Quorlin::Casual::SDK::SkinUniqueness SkinUniqueness = Quorlin::Casual::SDK::SkinUniqueness::Common;
    Services::SkinType SkinType = Services::SkinType::character;
    int SkinId = 0;
    Services::SkinRarityType SkinRarityType = Services::SkinRarityType::common;
    Services::SkinGettingType SkinGettingType = Services::SkinGettingType::random;
    Services::CurrencyType CurrencyType = Services::CurrencyType::currency;

    // skin_type, skin_name ("skin_20"), skin_rarity, unlock_type ("random_achievement"); the uniqueness
    // is not reported.
    engine::Value::Object GetFields() const;
};

}  // namespace Quorlin::AppSDK::Services
