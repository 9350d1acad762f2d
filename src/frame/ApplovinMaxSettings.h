#pragma once
// The AppLovin MAX adapter's settings record, kept inside the services settings asset. SDKKey is the
// publisher's account key: a credential supplied with the build's settings. It is handed to the SDK
// and to nothing else: never logged, shown or written anywhere by the game.
#include <string>

#include "engine/core/Math.h"

namespace Quorlin::AppSDK::Services::Ads {

struct ApplovinMaxSettings {
    std::string SDKKey;
    bool IsDebug = false;
    std::string RewardedAdUnitID;
    std::string InterstitialAdUnitID;
    std::string BannerAdUnitID;
    engine::Color BannerBGColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Quorlin::AppSDK::Services::Ads
