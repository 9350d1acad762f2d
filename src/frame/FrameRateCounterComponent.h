#pragma once
// The frame-time overlay: while its switch is on, a label across the top of the screen reads the
// smoothed frame time, the frame rate it means and this frame's raw frame time, e.g.
// "16.7 ms (60 fps  0.016666668)". The label is one screen-height fiftieth tall, in dark blue.
// Smoothing: deltaTime += (unscaled frame time - deltaTime) * 0.1 each frame.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
class UiText;
}  // namespace engine

namespace Quorlin::AppSDK::Dev {

class FrameRateCounterComponent : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::Toggle> _toggle;
    // Where the overlay is drawn: a label on a canvas above everything else.
    engine::Ref<engine::UiText> Label;
    bool IsActive = false;
    float deltaTime = 0.0f;  // seconds, smoothed

    // Bound to the switch's change event: restarts the smoothing and follows the switch.
    void Activate();
    // The overlay's text for a smoothed and a raw frame time (seconds).
    static std::string FormatLine(float smoothedSec, float rawSec);

    void OnStart() override;
    void OnFrame() override;

private:
    void Draw(float rawSec);
};

}  // namespace Quorlin::AppSDK::Dev
