#pragma once
// The points where the window flow reaches services outside the interface: ads, analytics, sound, the
// skins preview, the prize machine and the consent service. Each empty member means "use the real
// service"; tests and headless tools fill them to record or to answer without providers.
#include <functional>
#include <string>

#include "services/AdsPlacement.h"

namespace Quorlin::Casual::SDK {

struct GuiControllerSeams {
    // Default: QuorlinAdsManager::RewardedAdsIsAvailable.
    std::function<bool()> RewardedAdsIsAvailable;
    // Default: QuorlinAdsManager::ShowRewarded(onShown, placement, no dismissal handler).
    std::function<void(std::function<void()> onShown, AppSDK::Services::Ads::AdsPlacement placement)> ShowRewarded;
    // After a granted reward. Default: QuorlinAnalytics::AdShow(rewarded, placement, "undefined").
    std::function<void(AppSDK::Services::Ads::AdsPlacement placement)> ReportRewardedShown;
    // The button tap sound. Default: the audio manager's Tap.
    std::function<void()> PlayTap;
    // A locked accumulation skin, or -1. Default: drawn from SkinsController's catalogue.
    std::function<int()> GetRandomSkinForAccumulation;
    // Sprite of a skin's icon. Default: SkinsController's catalogue icon.
    std::function<std::string(int skinIndex)> GetIconForSkin;
    // Skins window preview. Defaults: the scene's SkinsController.
    std::function<void(bool show)> ShowHidePreviewCamera;
    std::function<void(int skinIndex)> PreparePreview;
    std::function<void()> RemovePreviewObj;
    // Opens the prize machine window. Default: PrizeMachineController; without one the flow goes
    // straight on to the main screen.
    std::function<void()> ShowPrizeMachine;
    // Consent service. Defaults: QuorlinGDPR (never answers whether rules apply, so the withdraw button
    // keeps its authored visibility; checking does nothing; withdrawing hides the banner).
    std::function<bool()> GdprApplies;
    std::function<void()> CheckGdpr;
    std::function<void()> WithdrawConsent;
};

}  // namespace Quorlin::Casual::SDK
