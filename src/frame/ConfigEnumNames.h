/*
 * Specializes engine::EnumNames once for each enum that settings and presets spell by name, so
 * that a lookup by enum type finds a table pairing texts with values. One macro writes the
 * specializations and is undefined at the end, which keeps it out of every file that includes this
 * one. The tables are typed by hand: an enumerator added to CommonGameConfig.h or another enum
 * header gets no name until a pair is added here, and the compiler does not notice the gap.
 */
#pragma once
// Names that configuration assets may use for the enums of the settings and presets ("GameCurrency":
// "CoinsAndKeys" as well as 2). Include this wherever fields of these enums are registered, so every
// translation unit reads them the same way.
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/device/Haptics.h"
#include "frame/AdsProvider.h"
#include "frame/CommonGameConfig.h"
#include "frame/GraphicsSettingsConfig.h"

namespace engine {

// The pairs arrive as variadic arguments because the preprocessor splits at the commas inside
// braces; __VA_ARGS__ puts them back together unchanged. The table is a function-local static,
// built on the first call and then shared, so the returned reference stays good until the program
// shuts down. The function is defined inside the struct and so is implicitly inline, which lets
// many translation units include this header.
#define DM_ENUM_NAMES(E, ...)                                                      \
    template <>                                                                    \
    struct EnumNames<E> {                                                          \
        static const std::vector<std::pair<std::string, E>>& Values() {            \
            static const std::vector<std::pair<std::string, E>> v = {__VA_ARGS__}; \
            return v;                                                              \
        }                                                                          \
    };

// A full specialization has to stand in the template's own namespace, hence the long qualified
// names here. Each enum has its own table, so a text such as "None" can recur: it is 0 for both
// LoseAdsMechanicType and WinAdsMechanicType, without the two meeting. The text is independent of
// the C++ name, so renaming an enumerator leaves existing assets readable as long as the string
// stays.
DM_ENUM_NAMES(Quorlin::Casual::SDK::CurrencyTypeEnum,
              {"NoCurrency", Quorlin::Casual::SDK::CurrencyTypeEnum::NoCurrency},
              {"Coins", Quorlin::Casual::SDK::CurrencyTypeEnum::Coins},
              {"CoinsAndKeys", Quorlin::Casual::SDK::CurrencyTypeEnum::CoinsAndKeys})
DM_ENUM_NAMES(Quorlin::Casual::SDK::LoseAdsMechanicType, {"None", Quorlin::Casual::SDK::LoseAdsMechanicType::None},
              {"Skip", Quorlin::Casual::SDK::LoseAdsMechanicType::Skip},
              {"Revive", Quorlin::Casual::SDK::LoseAdsMechanicType::Revive})
DM_ENUM_NAMES(Quorlin::Casual::SDK::WinAdsMechanicType, {"None", Quorlin::Casual::SDK::WinAdsMechanicType::None},
              {"CoinsMultiply", Quorlin::Casual::SDK::WinAdsMechanicType::CoinsMultiply},
              {"Accumulation", Quorlin::Casual::SDK::WinAdsMechanicType::Accumulation},
              {"BothMechanics", Quorlin::Casual::SDK::WinAdsMechanicType::BothMechanics})
DM_ENUM_NAMES(Quorlin::Casual::SDK::ProgressTypeEnum, {"None", Quorlin::Casual::SDK::ProgressTypeEnum::None},
              {"ProgressBar", Quorlin::Casual::SDK::ProgressTypeEnum::ProgressBar},
              {"Semaphore", Quorlin::Casual::SDK::ProgressTypeEnum::Semaphore})
DM_ENUM_NAMES(Quorlin::AppSDK::Services::Ads::AdsProvider,
              {"NoAds", Quorlin::AppSDK::Services::Ads::AdsProvider::NoAds},
              {"IronSource", Quorlin::AppSDK::Services::Ads::AdsProvider::IronSource},
              {"MoPub", Quorlin::AppSDK::Services::Ads::AdsProvider::MoPub},
              {"Halvane", Quorlin::AppSDK::Services::Ads::AdsProvider::Halvane},
              {"ApplovinMax", Quorlin::AppSDK::Services::Ads::AdsProvider::ApplovinMax})
DM_ENUM_NAMES(HapticType, {"Selection", HapticType::Selection}, {"Success", HapticType::Success},
              {"Warning", HapticType::Warning}, {"Failure", HapticType::Failure},
              {"LightImpact", HapticType::LightImpact}, {"MediumImpact", HapticType::MediumImpact},
              {"HeavyImpact", HapticType::HeavyImpact}, {"None", HapticType::None})
DM_ENUM_NAMES(Quorlin::Casual::SDK::GraphicsPresetsEnum,
              {"Default", Quorlin::Casual::SDK::GraphicsPresetsEnum::Default},
              {"Preset_1", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_1},
              {"Preset_2", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_2},
              {"Preset_3", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_3},
              {"Preset_4", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_4},
              {"Preset_5", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_5},
              {"Preset_6", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_6},
              {"Preset_7", Quorlin::Casual::SDK::GraphicsPresetsEnum::Preset_7})
DM_ENUM_NAMES(Quorlin::Casual::SDK::LightShadowsType, {"None", Quorlin::Casual::SDK::LightShadowsType::None},
              {"Hard", Quorlin::Casual::SDK::LightShadowsType::Hard},
              {"Soft", Quorlin::Casual::SDK::LightShadowsType::Soft})

#undef DM_ENUM_NAMES

}  // namespace engine
