// Levels presets: the catalogue of levels a cohort plays, read as the level flow reads it.
#include "FuzzSupport.h"
#include "flow/LevelsPresetAsset.h"
#include "frame/LevelsPreset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Root();
    fuzz::Put("presets/levels_fuzz", data, size);
    std::string error;
    if (auto preset = Quorlin::Casual::SDK::LoadLevelsPreset("presets/levels_fuzz", &error)) {
        for (const auto& name : preset->Levels) Quorlin::Casual::SDK::LevelsPreset::ResourcePathOf(name);
    }
    return 0;
}
