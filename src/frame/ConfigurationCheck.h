#pragma once
// The content check of the configuration (the app's --check-content): the services settings with their
// cohort rules, every preset under presets/ and every localization table under localization/.
#include <string>
#include <vector>

namespace Quorlin::AppSDK {

// Resource path of the shipped services settings.
inline const std::string SETTINGS_RESOURCE = "settings/quorlin_settings";

// Appends every problem found, each naming its file (and field or key); true when there were none.
// Checked: the settings parse, name existing presets and pass QuorlinSettings::CheckingSettings, and
// every cohort names all five presets; every presets/*.json parses as the kind its name starts with
// (common_, specific_, levels_, graphics_, prize_), and every level a levels preset names exists; every
// localization/localization_*.json names a language, is a JSON object and has every key of LocalizationKeys; the
// English table exists.
bool CheckConfiguration(std::vector<std::string>& errors);

}  // namespace Quorlin::AppSDK
