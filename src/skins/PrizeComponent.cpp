#include "skins/PrizeComponent.h"

#include "engine/anim/scene/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "skins/PrizeMachineController.h"

namespace Quorlin::Casual::SDK::Mechanics {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void PrizeComponent::ClickToPrize_GUIAction() {
    if (Button) Button->SetInteractable(false);
    if (PrizeMachineController* controller = PrizeMachineController::Instance()) controller->UseKeyForReward(*this);
}

void PrizeComponent::SkinRewarding(const std::string& icon) {
    if (SkinIcon && !icon.empty()) SkinIcon->Sprite = icon;
    SetActive(SkinIconObject, true);
    SetActive(Coins, false);
    if (Animator) Animator->Play(UNLOCK_STATE, 0, 0.0f);
}

void PrizeComponent::GoldRewarding(int coins) {
    if (CoinsCountText) CoinsCountText->SetText(std::to_string(coins));
    SetActive(Coins, true);
    SetActive(SkinIconObject, false);
    if (Animator) Animator->Play(UNLOCK_STATE, 0, 0.0f);
}

void PrizeComponent::SetupAsDefault() {
    if (Button) Button->SetInteractable(true);
    SetActive(SkinIconObject, false);
    SetActive(Coins, false);
    if (Animator) Animator->Play(LOCKED_IDLE_STATE, 0, 0.0f);
}

engine::Transform& PrizeComponent::GetTransform() const { return gameObject().transform(); }

}  // namespace Quorlin::Casual::SDK::Mechanics
