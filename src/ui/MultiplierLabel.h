#pragma once
// A label that names the active cohort's coin multiplier ("GET x{0}"): the win window's multiply
// buttons must promise what the ad pays (CoinsForAdsMultiplier), which differs between cohorts.
#include "ui/FormattedNumberLabel.h"

namespace Quorlin::Casual::SDK {

class MultiplierLabel : public FormattedNumberLabel {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    MultiplierLabel() : FormattedNumberLabel("get_multiplier", "GET x{0}") {}

    // Refreshes while shown, so the label is right however late the cohort's presets arrive.
    void OnUiTick(float unscaledDtSec) override;
    void Refresh();

protected:
    void Rewrite() override { Refresh(); }
};

}  // namespace Quorlin::Casual::SDK
