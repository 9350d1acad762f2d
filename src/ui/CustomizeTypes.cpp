#include "ui/CustomizeTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/CustomizeWindowController.h"
#include "ui/SkinButton.h"
#include "ui/SkinRandomSelectorAnimHandler.h"

namespace Quorlin::Casual::SDK {

void RegisterCustomizeTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    using C = CustomizeWindowController;
    engine::Register<C>("CustomizeWindowController")
        .Base<engine::Component>()
        .Field("SkinButtons", &C::SkinButtons).Field("UnlockRandomButton", &C::UnlockRandomButton)
        .Field("SkinCostText", &C::SkinCostText).Field("AdsRewardText", &C::AdsRewardText)
        .Field("Pages", &C::Pages).Field("NotEnoughCoins", &C::NotEnoughCoins)
        .Field("ButtonsGroup", &C::ButtonsGroup).Field("PrizeMachineGroup", &C::PrizeMachineGroup)
        .Field("SurpriseChestGroup", &C::SurpriseChestGroup).Field("AccumulationGroup", &C::AccumulationGroup)
        .Field("PreviewObj", &C::PreviewObj).Field("ExitButton", &C::ExitButton)
        .Field("NewColorButtonAnimator", &C::NewColorButtonAnimator)
        .Field("FirstColor", &C::FirstColor).Field("SecondColor", &C::SecondColor).Field("ThirdColor", &C::ThirdColor)
        .Field("FirstColorLock", &C::FirstColorLock).Field("SecondColorLock", &C::SecondColorLock)
        .Field("ThirdColorLock", &C::ThirdColorLock).Field("CurrentSelectedSkin", &C::CurrentSelectedSkin)
        .Method("UnlockRandomSkin", &C::UnlockRandomSkin)
        .Method("UpdateUnlockButtonState", &C::UpdateUnlockButtonState)
        .Method("OpenStartPage", &C::OpenStartPage)
        .Method("SelectSkin", static_cast<void (C::*)(int)>(&C::SelectSkin))
        .Method("SelectColor", &C::SelectColor)
        .Method("UnlockNextColor", &C::UnlockNextColor)
        .Method("Close_GUIAction", &C::Close_GUIAction)
        .Method("GetFreeCoins_GUIAction", &C::GetFreeCoins_GUIAction);
    using B = SkinButton;
    engine::Register<B>("SkinButton")
        .Base<engine::Component>()
        .Field("SkinIndex", &B::SkinIndex).Field("EliteSkin", &B::EliteSkin)
        .Field("SelectedBG", &B::SelectedBG).Field("NotSelectedBG", &B::NotSelectedBG)
        .Field("LockedBG", &B::LockedBG).Field("LockedIcon", &B::LockedIcon).Field("UnlockedIcon", &B::UnlockedIcon)
        .Field("SelectorAnimator", &B::SelectorAnimator)
        .Method("OnSkinButtonPressed", &B::OnSkinButtonPressed);
    engine::Register<SkinRandomSelectorAnimHandler>("SkinRandomSelectorAnimHandler")
        .Base<engine::Component>()
        .Method("UnlockSkin", &SkinRandomSelectorAnimHandler::UnlockSkin);
}

}  // namespace Quorlin::Casual::SDK
