#include "skins/RewardTypes.h"

#include "engine/assets/Fields.h"
#include "engine/anim/scene/Animator.h"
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
#include "ui/DailyDayController.h"
#include "ui/DailyWindowController.h"

namespace engine {
template <>
struct EnumNames<Quorlin::Casual::SDK::Mechanics::RewardType> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::Mechanics::RewardType>>& Values() {
        using R = Quorlin::Casual::SDK::Mechanics::RewardType;
        static const std::vector<std::pair<std::string, R>> v = {{"Coins", R::Coins}, {"Skin", R::Skin}};
        return v;
    }
};
}  // namespace engine

namespace Quorlin::Casual::SDK {

using namespace Mechanics;

namespace {

void RegisterPrizeMachine() {
    using B = PrizeComponent;
    engine::Register<B>("PrizeComponent")
        .Base<engine::Component>()
        .Field("SkinIcon", &B::SkinIcon).Field("SkinIconObject", &B::SkinIconObject).Field("Coins", &B::Coins)
        .Field("CoinsCountText", &B::CoinsCountText).Field("Button", &B::Button).Field("Animator", &B::Animator)
        .Method("ClickToPrize_GUIAction", &B::ClickToPrize_GUIAction);
    using W = PrizeMachineWindowController;
    engine::Register<W>("PrizeMachineWindowController")
        .Base<engine::Component>()
        .Field("_animator", &W::_animator).Field("_selectBoxTextAnimator", &W::_selectBoxTextAnimator)
        .Field("_cancelAnimation", &W::_cancelAnimation).Field("NoAdsAvailable", &W::NoAdsAvailable)
        .Field("_adsButton", &W::_adsButton).Field("_skinReward", &W::_skinReward)
        .Field("_skinRewardIcon", &W::_skinRewardIcon).Field("_progressBarElements", &W::_progressBarElements)
        .Field("_lockUiObject", &W::_lockUiObject).Field("_prizeComponents", &W::_prizeComponents)
        .Field("SkipButtonDelay", &W::SkipButtonDelay)
        .Method("ShowAds_GUIAction", &W::ShowAds_GUIAction)
        .Method("Skip_GUIAction", &W::Skip_GUIAction)
        .Method("TapToContinue_GUIAction", &W::TapToContinue_GUIAction)
        .Method("ShowSkipButton", &W::ShowSkipButton);
    engine::Register<PrizeMachineController>("PrizeMachineController").Base<engine::Component>();
}

void RegisterAdsChests() {
    engine::StructFields<AdsChestReward>::Define("AdsChestReward", engine::Field("RewardType", &AdsChestReward::RewardType),
                                                 engine::Field("CoinsCount", &AdsChestReward::CoinsCount),
                                                 engine::Field("Weight", &AdsChestReward::Weight));
    engine::Register<AdsChestsController>("AdsChestsController")
        .Base<engine::Component>()
        .Field("Rewards", &AdsChestsController::Rewards);
    using W = AdsChestsWindowController;
    engine::Register<W>("AdsChestsWindowController")
        .Base<engine::Component>()
        .Field("_animator", &W::_animator).Field("_tapToContinueButton", &W::_tapToContinueButton)
        .Field("_skipButton", &W::_skipButton).Field("_adsButton", &W::_adsButton)
        .Field("_skinRewardIcon", &W::_skinRewardIcon).Field("_coinsCountText", &W::_coinsCountText)
        .Field("_closedChest", &W::_closedChest).Field("_coinsReward", &W::_coinsReward)
        .Method("ShowAds_GUIAction", &W::ShowAds_GUIAction)
        .Method("Skip_GUIAction", &W::Skip_GUIAction)
        .Method("TapToContinue_GUIAction", &W::TapToContinue_GUIAction);
}

void RegisterDailies() {
    using D = DailyDayController;
    engine::Register<D>("DailyDayController")
        .Base<engine::Component>()
        .Field("DayNumber", &D::DayNumber).Field("ActiveDayBG", &D::ActiveDayBG)
        .Field("NotActiveDayBG", &D::NotActiveDayBG).Field("CoinsReward", &D::CoinsReward)
        .Field("CoinsGroup", &D::CoinsGroup).Field("CarGroup", &D::CarGroup).Field("Canvas", &D::Canvas);
    using W = DailyWindowController;
    engine::Register<W>("DailyWindowController")
        .Base<engine::Component>()
        .Field("Days", &W::Days).Field("ButtonsGroup", &W::ButtonsGroup).Field("OneButtonGroup", &W::OneButtonGroup)
        .Field("CounterGroup", &W::CounterGroup).Field("Counter", &W::Counter)
        .Method("GetReward", &W::GetReward)
        .Method("Close_GUIAction", &W::Close_GUIAction);
}

}  // namespace

void RegisterRewardTypes() {
    RegisterPrizeMachine();
    RegisterAdsChests();
    RegisterDailies();
}

}  // namespace Quorlin::Casual::SDK
