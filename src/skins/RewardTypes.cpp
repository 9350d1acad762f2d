/*
 * Registers the component types of the prize machine and the ads chests through one entry point,
 * RegisterRewardTypes, which hands over to one helper for each window family.
 */
#include "skins/RewardTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "skins/AdsChestsController.h"
#include "skins/AdsChestsWindowController.h"
#include "skins/PrizeComponent.h"
#include "skins/PrizeMachineController.h"
#include "skins/PrizeMachineWindowController.h"
#include "skins/RewardFieldNames.h"

namespace Quorlin::Casual::SDK {

using namespace Mechanics;

namespace {

void RegisterPrizeMachine() {
    PrizeComponent::RegisterType();
    PrizeMachineWindowController::RegisterType();
    PrizeMachineController::RegisterType();
}

// AdsChestReward is described field by field through StructFields rather than by a RegisterType of
// its own. Its RewardType field takes its names from the EnumNames specialization in
// RewardFieldNames.h, which C++ requires to be declared before its first use.
void RegisterAdsChests() {
    engine::StructFields<AdsChestReward>::Define(
        "AdsChestReward", engine::Field("RewardType", &AdsChestReward::RewardType),
        engine::Field("CoinsCount", &AdsChestReward::CoinsCount), engine::Field("Weight", &AdsChestReward::Weight));
    AdsChestsController::RegisterType();
    AdsChestsWindowController::RegisterType();
}

}  // namespace

void RegisterRewardTypes() {
    RegisterPrizeMachine();
    RegisterAdsChests();
}

}  // namespace Quorlin::Casual::SDK
