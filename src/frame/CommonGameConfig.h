#pragma once
// The gameplay and economy tuning of one cohort (a configuration asset, read-only at run time).
// The defaults are the code defaults; authored assets override them.
#include "frame/AdsProvider.h"

namespace Quorlin::Casual::SDK {

enum class CurrencyTypeEnum : int { NoCurrency = 0, Coins = 1, CoinsAndKeys = 2 };
enum class LoseAdsMechanicType : int { None = 0, Skip = 1, Revive = 2 };
enum class WinAdsMechanicType : int { None = 0, CoinsMultiply = 1, Accumulation = 2, BothMechanics = 3 };
enum class ProgressTypeEnum : int { None = 0, ProgressBar = 1, Semaphore = 2 };

struct CommonGameConfig {
    CurrencyTypeEnum GameCurrency = CurrencyTypeEnum::NoCurrency;
    int CoinsForSmallCoin = 2;
    int CoinsForBigCoin = 20;
    int CoinsForAdsMultiplier = 3;  // level coins and daily reward after a rewarded ad
    int CoinsFromAds = 100;         // the free-coins rewarded ad
    bool GameHasScore = true;
    int ScorePerAction = 1;
    int ScorePerSpecialAction = 5;
    bool GameHasSkins = false;
    int SkinCost = 100;  // first purchasable skin
    int SkinAdditionalCostPerSkinCount = 100;
    int SkinMaxCost = 600;
    int RateAppAfterLevel = 3;
    int MinPercentForAccumulation = 7;
    int MaxPercentForAccumulation = 17;  // inclusive
    bool AdsChestsMechanicEnabled = false;
    int ShowAdsChestsEveryLevels = 3;
    AppSDK::Services::Ads::AdsProvider CurrentAdsProvider = AppSDK::Services::Ads::AdsProvider::NoAds;
    bool InterstitialsEnabled = true;
    int InterstitialsFrequencyInLevels = 3;
    int DelayInSecondsBeforeFirstInterstitialAd = 30;
    int DelayInSecondsBetweenInterstitialAds = 30;
    LoseAdsMechanicType LoseAdsMechanic = LoseAdsMechanicType::None;
    WinAdsMechanicType WinAdsMechanic = WinAdsMechanicType::None;
    bool UseSecondarySlotForAccumulatedSkins = false;
    bool CoinsOnMainScreen = true;
    bool ShowSettingsButton = true;
    bool VibrationSettings = true;
    bool SoundsSettings = false;
    bool MusicSettings = false;
    bool ShowVibrationSwitcher = true;  // main-screen switch when there is no settings button
    bool RateAppActive = false;
    bool ResetPlayerInstance = false;  // a fresh fighter per level instead of a reset in place
    ProgressTypeEnum GameProgressIndicator = ProgressTypeEnum::None;
    bool EnvironmentTemplatesEnabled = false;
};

}  // namespace Quorlin::Casual::SDK
