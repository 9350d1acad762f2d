#pragma once
// The rule the reward and multiplier labels share: one number shown through a format in the player's
// language ("REWARD: {0}", "GET x{0}"), written again only when the number changes or a localization
// table loads (which changes the wording, not the value).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UiHooks.h"

namespace Quorlin::Casual::SDK {

class FormattedNumberLabel : public engine::Component, public engine::UiBehaviour {
public:
    // Table key of the format in the player's language; Format is the English one, used without it.
    std::string FormatKey;
    std::string Format;  // {0} is the number

    void OnStart() override;

protected:
    FormattedNumberLabel(std::string formatKey, std::string format)
        : FormatKey(std::move(formatKey)), Format(std::move(format)) {}
    // Writes `value` through the format into the object's text, unless it is the one last written.
    void Show(int value);
    // Works the number out again and shows it; called when a table loads, after the last value is forgotten.
    virtual void Rewrite() = 0;

private:
    int _shown = -1;  // value last written, -1 before the first
};

}  // namespace Quorlin::Casual::SDK
