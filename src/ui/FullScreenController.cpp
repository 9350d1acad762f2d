/*
 * Plays the black-screen and white-blink clips and tells listeners when the screen is covered.
 * Show and Hide look at the animator's current state first, so repeated calls do not restart a
 * clip.
 */
#include "ui/FullScreenController.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "ui/BlackScreenData.h"

namespace Quorlin::Casual::SDK {

namespace {
const std::string IDLE_STATE = "BlackScreen_Idle";
const std::string SHOW_STATE = "BlackScreen_Show";
const std::string HIDE_STATE = "BlackScreen_Hide";
}  // namespace

void FullScreenController::Show() {
    engine::Animator* animator = BlackScreenData ? BlackScreenData->Animator.Get() : nullptr;
    if (!animator) return;
    // The speed is set on each call, so a changed FullScreenSpeed takes effect even when no clip
    // is started.
    animator->SetSpeed(FullScreenSpeed);
    // Showing starts from idle only; the animator must have returned there after a hide, or the
    // call starts nothing.
    if (animator->IsName(IDLE_STATE)) animator->Play(SHOW_STATE, 0, 0.0f);
}

void FullScreenController::Hide() {
    engine::Animator* animator = BlackScreenData ? BlackScreenData->Animator.Get() : nullptr;
    if (!animator) return;
    animator->SetSpeed(FullScreenSpeed);
    // In idle there is nothing to hide, and a hide already under way is left to finish.
    if (animator->IsName(IDLE_STATE) || animator->IsName(HIDE_STATE)) return;
    animator->Play(HIDE_STATE, 0, 0.0f);
}

void FullScreenController::Blink() {
    if (!BlinkAnimator) return;
    BlinkAnimator->SetSpeed(BlinkSpeed);
    BlinkAnimator->Play("WhiteBlink_Show", 0, 0.0f);
}

void FullScreenController::InvokeOnShown() {
    FullScreenOnShown.Invoke();
    // Listeners serve one showing and must be added again for the next; otherwise old callbacks
    // would run again.
    FullScreenOnShown.RemoveAllListeners();
}

void FullScreenController::RegisterType() {
    engine::Register<FullScreenController>("FullScreenController")
        .Base<engine::Component>()
        .Field("FullScreenSpeed", &FullScreenController::FullScreenSpeed)
        .Field("BlinkSpeed", &FullScreenController::BlinkSpeed)
        .Field("BlackScreenData", &FullScreenController::BlackScreenData)
        .Field("FullScreenOnShown", &FullScreenController::FullScreenOnShown)
        .Field("BlinkAnimator", &FullScreenController::BlinkAnimator)
        .Method("Show", &FullScreenController::Show)
        .Method("Hide", &FullScreenController::Hide)
        .Method("Blink", &FullScreenController::Blink)
        .Method("InvokeOnShown", &FullScreenController::InvokeOnShown);
}

}  // namespace Quorlin::Casual::SDK
