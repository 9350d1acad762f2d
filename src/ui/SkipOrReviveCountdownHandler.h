#pragma once
// Sits on the skip-or-revive countdown object; the countdown animation's last event lands here and
// hands the lose window over to the retry group. It also writes the whole seconds left into the
// ring's number, read off the ring's fill, so the number and the sweep can never disagree.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class SkipOrReviveCountdownHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();

    engine::Ref<engine::UiImage> Fill;   // the ring the animation empties
    engine::Ref<engine::UiText> Number;  // the seconds left, in the ring
    float CountdownSec = 5.0f;           // the animation's length: a full ring is this many seconds

    void OnFrame() override;
    // Animation event at the end of "ReviveCountdown".
    void CountdownEnded();

private:
    int _shown = -1;
};

}  // namespace Quorlin::Casual::SDK
