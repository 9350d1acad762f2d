#pragma once
// Developer shortcut: key 9 scales this object to MaxScale over 0.5 s. On the fighter's pickup volume
// (an object tagged Player with a trigger) it widens the reach in which coins and keys are taken.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class CollectiblesMagnit : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string KEY = "9";
    static constexpr float SCALE_SEC = 0.5f;

    float MaxScale = 5.0f;

    void OnFrame() override;
};

}  // namespace Quorlin::Dunmarrow
