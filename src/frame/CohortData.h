#pragma once
// One A/B cohort: the presets one group of players gets. Presets are shared assets (cohorts may point
// at the same one), hence shared read-only handles; a missing preset reads as its code defaults.
#include <memory>
#include <string>

#include "frame/CommonGameConfig.h"
#include "frame/GraphicsSettingsConfig.h"
#include "frame/LevelsPreset.h"
#include "frame/PrizeMachinePreset.h"
#include "frame/SpecificConfigurationProfile.h"

namespace Quorlin::AppSDK {

struct CohortData {
    std::string CohortName;
    int CohortIndex = 0;  // reported to analytics and logs
    std::shared_ptr<const Casual::SDK::CommonGameConfig> MainPreset;
    std::shared_ptr<const Casual::SDK::SpecificConfigurationProfile> SpecificPreset;
    std::shared_ptr<const Casual::SDK::LevelsPreset> LevelsPreset;
    std::shared_ptr<const Casual::SDK::GraphicsSettingsConfig> GraphicsPreset;
    std::shared_ptr<const Casual::SDK::Mechanics::PrizeMachinePreset> PrizeMachinePreset;
};

}  // namespace Quorlin::AppSDK
