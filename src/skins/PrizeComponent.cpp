/*
 * Shows one box of the prize machine and passes its tap to PrizeMachineController, which decides
 * what is inside. The controller calls back SkinRewarding or GoldRewarding on the same box during
 * that tap, and either one reveals its prize and plays the unlock animation. SetupAsDefault undoes
 * both for the next visit.
 */
#include "skins/PrizeComponent.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "feedback/AudioManager.h"
#include "skins/PrizeMachineController.h"
#include "skins/RewardFieldNames.h"

namespace Quorlin::Casual::SDK::Mechanics {

namespace {
// Scene references may be left unset; an empty one is passed over.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
// Over the tap of the box's button rather than cutting it: the box opens on the same press.
void PlayOpenSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShot(AudioClipsEnum::PrizeBoxOpen);
}
}  // namespace

// The button stays off after the reward; only SetupAsDefault turns it on again.
void PrizeComponent::ClickToPrize_GUIAction() {
    if (Button) Button->SetInteractable(false);
    if (PrizeMachineController* controller = PrizeMachineController::Instance()) controller->UseKeyForReward(*this);
}

// An empty icon name keeps the current sprite. The coins are hidden explicitly, so a box shows one
// kind of prize at a time.
void PrizeComponent::SkinRewarding(const std::string& icon) {
    if (SkinIcon && !icon.empty()) SkinIcon->Sprite = icon;
    SetActive(SkinIconObject, true);
    SetActive(Coins, false);
    if (Animator) Animator->Play(UNLOCK_STATE, 0, 0.0f);
    PlayOpenSound();
}

void PrizeComponent::GoldRewarding(int coins) {
    if (CoinsCountText) CoinsCountText->SetText(std::to_string(coins));
    SetActive(Coins, true);
    SetActive(SkinIconObject, false);
    if (Animator) Animator->Play(UNLOCK_STATE, 0, 0.0f);
    PlayOpenSound();
}

// The locked animation is restarted from its beginning, because a box opened in the last visit was
// left by the unlock animation.
void PrizeComponent::SetupAsDefault() {
    if (Button) Button->SetInteractable(true);
    SetActive(SkinIconObject, false);
    SetActive(Coins, false);
    if (Animator) Animator->Play(LOCKED_IDLE_STATE, 0, 0.0f);
}

// Gives the controller the box's place in the scene, which it passes along with the delayed coin
// grant.
engine::Transform& PrizeComponent::GetTransform() const { return gameObject().transform(); }

void PrizeComponent::RegisterType() {
    engine::Register<PrizeComponent>("PrizeComponent")
        .Base<engine::Component>()
        .Field("SkinIcon", &PrizeComponent::SkinIcon)
        .Field("SkinIconObject", &PrizeComponent::SkinIconObject)
        .Field("Coins", &PrizeComponent::Coins)
        .Field("CoinsCountText", &PrizeComponent::CoinsCountText)
        .Field("Button", &PrizeComponent::Button)
        .Field("Animator", &PrizeComponent::Animator)
        .Method("ClickToPrize_GUIAction", &PrizeComponent::ClickToPrize_GUIAction);
}

}  // namespace Quorlin::Casual::SDK::Mechanics
