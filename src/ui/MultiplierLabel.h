#pragma once
// A label that names the active cohort's coin multiplier ("GET x{0}"): the win window's multiply
// buttons must promise what the ad pays (CoinsForAdsMultiplier), which differs between cohorts.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiHooks.h"

namespace Quorlin::Casual::SDK {

class MultiplierLabel : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Table key of the format in the player's language; Format is the English one, used without it.
    std::string FormatKey = "get_multiplier";
    std::string Format = "GET x{0}";  // {0} is the multiplier

    // Refreshes while shown, so the label is right however late the cohort's presets arrive.
    void OnStart() override;
    void OnUiTick(float unscaledDtSec) override;
    void Refresh();

private:
    int _shown = -1;  // multiplier last written, -1 before the first
};

}  // namespace Quorlin::Casual::SDK
