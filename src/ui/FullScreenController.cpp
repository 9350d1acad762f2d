#include "ui/FullScreenController.h"

#include "engine/anim/scene/Animator.h"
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
    animator->SetSpeed(FullScreenSpeed);
    if (animator->IsName(IDLE_STATE)) animator->Play(SHOW_STATE, 0, 0.0f);
}

void FullScreenController::Hide() {
    engine::Animator* animator = BlackScreenData ? BlackScreenData->Animator.Get() : nullptr;
    if (!animator) return;
    animator->SetSpeed(FullScreenSpeed);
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
    FullScreenOnShown.RemoveAllListeners();
}

}  // namespace Quorlin::Casual::SDK
