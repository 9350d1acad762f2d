#pragma once
// The reward line of a window group that GuiController does not write itself (the plain continue
// group): it reads "REWARD: {0}" with the coins collected in the level while it is shown.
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

    void OnStart() override;
    void OnUiTick(float unscaledDtSec) override;
    void Refresh();

private:
    int _shown = -1;  // value last written, -1 before the first
};

}  // namespace Quorlin::Casual::SDK
