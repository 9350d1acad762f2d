#pragma once
// A cohort's feedback profile (configuration asset): vibrations and the floating score labels.
#include "frame/VibrationConfig.h"

namespace Quorlin::Casual::SDK {

struct SpecificConfigurationProfile {
    Casual::SDK::VibrationConfig VibrationConfig;
    // Floating "+N" labels over the score for each increase, on top of the interface's own switch.
    bool ScoreEffectEnabled = false;
};

}  // namespace Quorlin::Casual::SDK
