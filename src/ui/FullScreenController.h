#pragma once
// A full-screen black fade and a white flash that scene events can play; whoever needs to act behind the
// black screen adds a handler to FullScreenOnShown, which runs once, when the screen is fully black.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "frame/GenericMBSingletone.h"

namespace engine {
class Animator;
}

namespace Quorlin::Casual::SDK {

class BlackScreenData;

class FullScreenController : public AppSDK::Core::GenericMBSingletone<FullScreenController> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float FullScreenSpeed = 1.0f;  // playback speed of the fade
    float BlinkSpeed = 1.0f;       // playback speed of the flash
    engine::Ref<Casual::SDK::BlackScreenData> BlackScreenData;
    engine::Event<> FullScreenOnShown;  // cleared after each raise
    engine::Ref<engine::Animator> BlinkAnimator;

    // Fades to black unless a fade is already under way.
    void Show();
    // Fades back unless nothing is shown or the fade back already runs.
    void Hide();
    void Blink();
    // Raises FullScreenOnShown, then drops its handlers.
    void InvokeOnShown();
};

}  // namespace Quorlin::Casual::SDK
