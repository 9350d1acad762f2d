// The services settings and the five preset kinds, through the loaders the start-up uses. The first byte
// picks which one reads the rest.
#include "FuzzSupport.h"
#include "frame/CommonGameConfig.h"
#include "frame/GraphicsSettingsConfig.h"
#include "frame/PrizeMachinePreset.h"
#include "frame/QuorlinSettings.h"
#include "frame/SettingsAssets.h"
#include "frame/SpecificConfigurationProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Quorlin::AppSDK;
    // Sets the content root and registers the game's types before a loader runs.
    fuzz::Root();
    // Without a first byte there is no pick, and size - 1 below would wrap round to a huge length.
    if (size == 0) return 0;
    // A first byte of 7 gives 7 % 5 = 2, the SpecificConfigurationProfile loader.
    const int pick = data[0] % 5;
    fuzz::Put("presets/fuzz", data + 1, size - 1);
    std::string error;
    switch (pick) {
        case 0: {
            // The settings loader gets its own resource path, so the same bytes are written again
            // there.
            fuzz::Put("settings/fuzz", data + 1, size - 1);
            if (auto s = LoadQuorlinSettings("settings/fuzz", &error)) {
                std::vector<std::string> rules;
                // The rule checks run only on settings that loaded.
                s->CheckingSettings(&rules);
            }
            break;
        }
        case 1: LoadPreset<Quorlin::Casual::SDK::CommonGameConfig>("presets/fuzz", &error); break;
        case 2: LoadPreset<Quorlin::Casual::SDK::SpecificConfigurationProfile>("presets/fuzz", &error); break;
        case 3: LoadPreset<Quorlin::Casual::SDK::GraphicsSettingsConfig>("presets/fuzz", &error); break;
        default: LoadPreset<Quorlin::Casual::SDK::Mechanics::PrizeMachinePreset>("presets/fuzz", &error); break;
    }
    return 0;
}
