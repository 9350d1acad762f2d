#pragma once
// A cohort's device-feedback profile (configuration asset).
#include "frame/VibrationConfig.h"

namespace Quorlin::Casual::SDK {

struct SpecificConfigurationProfile {
    Casual::SDK::VibrationConfig VibrationConfig;
};

}  // namespace Quorlin::Casual::SDK
