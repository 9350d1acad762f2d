#pragma once
// Which haptic pattern each game event uses (part of a cohort's device-feedback profile).
#include "engine/device/Haptics.h"

namespace Quorlin::Casual::SDK {

struct VibrationConfig {
    engine::HapticType CoinsCollectVibration = engine::HapticType::MediumImpact;  // coins, keys, triple blink
    engine::HapticType FailureVibration = engine::HapticType::HeavyImpact;
    engine::HapticType SkinSelectorVibration = engine::HapticType::Selection;
};

}  // namespace Quorlin::Casual::SDK
