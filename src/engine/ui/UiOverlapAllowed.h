#pragma once
// Declares overlaps the layout means, for the layout check. Either this element (and everything under
// it) may lie over others (a badge on a button, a notice popping over a window, a label flying off
// the screen), or, with Layered, the elements under it are the stacked layers of one widget (a gauge's
// back, fill and label) and may overlap each other, but nothing outside it.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UiOverlapAllowed : public Component {
public:
    // Object names of the elements it may cover (they and their children); empty means any element.
    std::vector<std::string> With;
    // Only its descendants' overlaps with each other are declared; With is not used.
    bool Layered = false;

    bool Allows(const std::string& name) const;
};

}  // namespace engine
