#include "ui/WindowTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CoinBurstEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "skins/RewardTypes.h"
#include "ui/AccumulationHelper.h"
#include "ui/BannerBackdrop.h"
#include "ui/BlackScreenData.h"
#include "ui/CollectedCoinsLabel.h"
#include "ui/CustomizeTypes.h"
#include "ui/CustomizeWindowController.h"
#include "ui/DailyWindowController.h"
#include "ui/FullScreenController.h"
#include "ui/GuiController.h"
#include "ui/HandHelper.h"
#include "ui/MultiplierLabel.h"
#include "ui/QuorlinInvokeEventFromInspector.h"
#include "ui/ScoreController.h"
#include "ui/ScoreIncreaseEffectController.h"
#include "ui/SkipOrReviveCountdownHandler.h"
#include "ui/UiPropertyResolvers.h"

namespace Quorlin::Casual::SDK {

namespace {

void RegisterGuiController() {
    using G = GuiController;
    engine::Register<G>("GuiController")
        .Base<engine::Component>()
        // score and main screen
        .Field("ScoreController", &G::ScoreController).Field("ScoreAnimator", &G::ScoreAnimator)
        .Field("MainScreenAnimator", &G::MainScreenAnimator).Field("GameStartHelper", &G::GameStartHelper)
        // win window
        .Field("WinWindow", &G::WinWindow).Field("MultiplyCoinsGroup", &G::MultiplyCoinsGroup)
        .Field("AccumulationGroup", &G::AccumulationGroup).Field("BothMechanicsGroup", &G::BothMechanicsGroup)
        .Field("ContinueGroupWin", &G::ContinueGroupWin).Field("AccumulationSkinImage", &G::AccumulationSkinImage)
        .Field("BMAccumulationSkinImage", &G::BMAccumulationSkinImage).Field("AccHelper", &G::AccHelper)
        .Field("BMAccHelper", &G::BMAccHelper).Field("AccumulationUnlockButton", &G::AccumulationUnlockButton)
        .Field("BMAccumulationUnlockButton", &G::BMAccumulationUnlockButton).Field("RewardText", &G::RewardText)
        .Field("BMRewardText", &G::BMRewardText).Field("BMPrizeProgressGroup", &G::BMPrizeProgressGroup)
        .Field("BMPrizeLabelGroup", &G::BMPrizeLabelGroup).Field("DelayForWinWindow", &G::DelayForWinWindow)
        // lose window
        .Field("LoseWindow", &G::LoseWindow).Field("SkipOrRevieveCountdown", &G::SkipOrRevieveCountdown)
        .Field("SkipOrRevieveGroup", &G::SkipOrRevieveGroup).Field("ContinueGroupLose", &G::ContinueGroupLose)
        .Field("ReviveButtonText", &G::ReviveButtonText).Field("DelayForLoseWindow", &G::DelayForLoseWindow)
        // notices
        .Field("NoAdsRevive", &G::NoAdsRevive).Field("NoAdsGetX3MultiplyView", &G::NoAdsGetX3MultiplyView)
        .Field("NoAdsGetSkinAccumView", &G::NoAdsGetSkinAccumView).Field("NoAdsGetX3BothView", &G::NoAdsGetX3BothView)
        .Field("NoAdsGetSkinBothView", &G::NoAdsGetSkinBothView).Field("NoAdsFreeGold", &G::NoAdsFreeGold)
        // currency
        .Field("CoinsCount", &G::CoinsCount).Field("CurrencyAnimator", &G::CurrencyAnimator)
        .Field("CoinsObject", &G::CoinsObject).Field("KeysObject", &G::KeysObject).Field("KeysActive", &G::KeysActive)
        .Field("KeysInActive", &G::KeysInActive).Field("MainCoinsButton", &G::MainCoinsButton)
        .Field("MainCoinsText", &G::MainCoinsText).Field("CoinsEffectController", &G::CoinsEffectController)
        // settings
        .Field("SettingsButton", &G::SettingsButton).Field("SettingsAnimator", &G::SettingsAnimator)
        .Field("VibrationSettingsSwitcher", &G::VibrationSettingsSwitcher)
        .Field("SoundsSettingsSwitcher", &G::SoundsSettingsSwitcher)
        .Field("MusicSettingsSwitcher", &G::MusicSettingsSwitcher)
        .Field("VibrationSwitcherGroup", &G::VibrationSwitcherGroup).Field("VibrationAnimator", &G::VibrationAnimator)
        .Field("SoundAnimator", &G::SoundAnimator).Field("MusicAnimator", &G::MusicAnimator)
        .Field("VibrationOn", &G::VibrationOn).Field("VibrationOff", &G::VibrationOff)
        // utility windows
        .Field("RateAppAnimator", &G::RateAppAnimator).Field("ErrorAnimator", &G::ErrorAnimator)
        .Field("SkinsButton", &G::SkinsButton).Field("SkinsAnimator", &G::SkinsAnimator)
        .Field("CustomizeUiController", &G::CustomizeUiController).Field("DailiesWindow", &G::DailiesWindow)
        .Field("DailiesAnimator", &G::DailiesAnimator).Field("Loader", &G::Loader).Field("BannersBG", &G::BannersBG)
        .Field("WithdrawConsentButton", &G::WithdrawConsentButton).Field("StoreHost", &G::StoreHost)
        .Field("ApplicationIdentifier", &G::ApplicationIdentifier)
        // what buttons and scene events bind
        .Method("StartGame", &G::StartGame)
        .Method("NextLevel", &G::NextLevel)
        .Method("GetAccumulatedSkin", &G::GetAccumulatedSkin)
        .Method("LoseAccumulatedSkin", &G::LoseAccumulatedSkin)
        .Method("UseSkipOrRevive", &G::UseSkipOrRevive)
        .Method("RestartGame", &G::RestartGame)
        .Method("PrizeMachineWasClosed", &G::PrizeMachineWasClosed)
        .Method("SkipOrReviveCountdownFailed", &G::SkipOrReviveCountdownFailed)
        .Method("OpenSettings", &G::OpenSettings)
        .Method("ShowHideSettings", &G::ShowHideSettings)
        .Method("SwitchVibration", &G::SwitchVibration)
        .Method("SwitchSounds", &G::SwitchSounds)
        .Method("SwitchMusic", &G::SwitchMusic)
        .Method("GetFreeCoins", &G::GetFreeCoins_GUIAction)
        .Method("GetFreeCoins_GUIAction", &G::GetFreeCoins_GUIAction)
        .Method("ShowHideRateApp", &G::ShowHideRateApp)
        .Method("RateAppOpenStore", &G::RateAppOpenStore)
        .Method("ShowHideError", &G::ShowHideError)
        .Method("ShowHideSkins", &G::ShowHideSkins)
        .Method("ShowHideDailies", &G::ShowHideDailies)
        .Method("ShowHideLoader", &G::ShowHideLoader)
        .Method("ShowHideBannersBg", &G::ShowHideBannersBg)
        .Method("WithdrawConsentClick_GUIAction", &G::WithdrawConsentClick_GUIAction);
}

void RegisterScoreTypes() {
    using S = ScoreController;
    engine::Register<S>("ScoreController")
        .Base<engine::Component>()
        .Field("PraiseEffectEnabled", &S::PraiseEffectEnabled).Field("ScoreInSecForPraise", &S::ScoreInSecForPraise)
        .Field("PraisePhrases", &S::PraisePhrases).Field("ScoreEffectEnabled", &S::ScoreEffectEnabled)
        .Field("ScoreEffectRoots", &S::ScoreEffectRoots).Field("ScoreEffect", &S::ScoreEffect)
        .Field("AdditionalScoreGroup", &S::AdditionalScoreGroup).Field("PraiseAnimator", &S::PraiseAnimator)
        .Field("ScoreAnimator", &S::ScoreAnimator).Field("PraiseText", &S::PraiseText).Field("Score", &S::Score)
        .Field("AdditionalScore", &S::AdditionalScore).Field("BestScore", &S::BestScore)
        .Field("Progress", &S::Progress).Field("ProgressPoints", &S::ProgressPoints)
        .Field("ProgressPointsPassed", &S::ProgressPointsPassed)
        .Field("ProgressPointsNotPassed", &S::ProgressPointsNotPassed).Field("CurLevel", &S::CurLevel)
        .Field("NextLevel", &S::NextLevel).Field("CurLevel2", &S::CurLevel2)
        .Field("AdditionalCurLevel", &S::AdditionalCurLevel).Field("AdditionalInfo", &S::AdditionalInfo)
        .Field("ScoreSecondTransform", &S::ScoreSecondTransform).Field("MainScreenLevel", &S::MainScreenLevel);
    using E = ScoreIncreaseEffectController;
    engine::Register<E>("ScoreIncreaseEffectController")
        .Base<engine::Component>()
        .Field("LifeTime", &E::LifeTime).Field("EffectText", &E::EffectText).Field("EffectAnimator", &E::EffectAnimator);
    using A = AccumulationHelper;
    engine::Register<A>("AccumulationHelper")
        .Base<engine::Component>()
        .Field("Percents", &A::Percents).Field("FillImage", &A::FillImage).Field("FillSpeed", &A::FillSpeed);
}

void RegisterSmallTypes() {
    engine::Register<BannerBackdrop>("BannerBackdrop").Base<engine::Component>();
    engine::Register<CollectedCoinsLabel>("CollectedCoinsLabel")
        .Base<engine::Component>()
        .Field("Format", &CollectedCoinsLabel::Format);
    engine::Register<MultiplierLabel>("MultiplierLabel").Base<engine::Component>().Field("Format", &MultiplierLabel::Format);
    engine::Register<SkipOrReviveCountdownHandler>("SkipOrReviveCountdownHandler")
        .Base<engine::Component>()
        .Method("CountdownEnded", &SkipOrReviveCountdownHandler::CountdownEnded);
    RegisterCustomizeTypes();  // the customize window's own types
    using F = FullScreenController;
    engine::Register<F>("FullScreenController")
        .Base<engine::Component>()
        .Field("FullScreenSpeed", &F::FullScreenSpeed).Field("BlinkSpeed", &F::BlinkSpeed)
        .Field("BlackScreenData", &F::BlackScreenData).Field("FullScreenOnShown", &F::FullScreenOnShown)
        .Field("BlinkAnimator", &F::BlinkAnimator)
        .Method("Show", &F::Show).Method("Hide", &F::Hide).Method("Blink", &F::Blink)
        .Method("InvokeOnShown", &F::InvokeOnShown);
    engine::Register<BlackScreenData>("BlackScreenData")
        .Base<engine::Component>()
        .Field("Animator", &BlackScreenData::Animator)
        .Method("Shown_AnimAction", &BlackScreenData::Shown_AnimAction);
    engine::Register<HandHelper>("HandHelper").Base<engine::Component>().Field("Hand", &HandHelper::Hand);
    using Q = QuorlinInvokeEventFromInspector;
    engine::Register<Q>("QuorlinInvokeEventFromInspector")
        .Base<engine::Component>()
        .Field("Event", &Q::Event)
        .Method("Invoke", static_cast<void (Q::*)()>(&Q::Invoke));
}

}  // namespace

void RegisterWindowTypes() {
    engine::RegisterUiTypes();
    engine::Animator::RegisterType();
    RegisterUiPropertyResolvers();
    // Registered on every call: a later registration of the same name (the flow's minimal GuiController
    // entry) replaces the earlier one, and calling this again restores the full one.
    RegisterGuiController();
    RegisterScoreTypes();
    RegisterSmallTypes();
    RegisterRewardTypes();
}

}  // namespace Quorlin::Casual::SDK
