#pragma once
// A desktop capture aid: keys 3, 4 and 5 switch to slow motion, back to normal speed, and to a freeze.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class SlomoAds : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float Slomo = 0.5f;

    void OnFrame() override;
};

}  // namespace Quorlin::Casual::SDK
