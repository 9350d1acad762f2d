#pragma once
// Sits on the skip-or-revive countdown object; the countdown animation's last event lands here and
// hands the lose window over to the retry group.
#include "engine/core/Component.h"

namespace Quorlin::Casual::SDK {

class SkipOrReviveCountdownHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Animation event at the end of "ReviveCountdown".
    void CountdownEnded();
};

}  // namespace Quorlin::Casual::SDK
