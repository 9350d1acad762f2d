#pragma once
// The reward line of a win window group: it reads "REWARD: {0}" with the coins collected in the level,
// counting up from 0 each time its group comes on screen (a group faded out starts over), so the
// player sees the coins add up.
#include "ui/FormattedNumberLabel.h"

namespace Quorlin::Casual::SDK {

class CollectedCoinsLabel : public FormattedNumberLabel {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    CollectedCoinsLabel() : FormattedNumberLabel("reward_text_format", "REWARD: {0}") {}
    float CountUpSec = 0.8f;  // unscaled seconds from 0 to the amount; 0 shows it at once

    void OnUiTick(float unscaledDtSec) override;
    void Refresh(float unscaledDtSec = 0.0f);

protected:
    void Rewrite() override { Refresh(); }

private:
    // The product of the canvas group alphas above and on the label: 0 while its group is hidden.
    float EffectiveAlpha();

    float _counted = 0.0f;  // where the count-up is
};

}  // namespace Quorlin::Casual::SDK
