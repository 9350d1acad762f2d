#pragma once
// The reward line of a win window group: it reads "REWARD: {0}" with the coins collected in the level,
// counting up from 0 each time its group comes on screen (a group faded out starts over), so the
// player sees the coins add up.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiHooks.h"

namespace Quorlin::Casual::SDK {

class CollectedCoinsLabel : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Table key of the format in the player's language; Format is the English one, used without it.
    std::string FormatKey = "reward_text_format";
    std::string Format = "REWARD: {0}";  // {0} is the level's collected coins
    float CountUpSec = 0.8f;             // unscaled seconds from 0 to the amount; 0 shows it at once

    void OnStart() override;
    void OnUiTick(float unscaledDtSec) override;
    void Refresh(float unscaledDtSec = 0.0f);

private:
    // The product of the canvas group alphas above and on the label: 0 while its group is hidden.
    float EffectiveAlpha();

    int _shown = -1;        // value last written, -1 before the first
    float _counted = 0.0f;  // where the count-up is
};

}  // namespace Quorlin::Casual::SDK
