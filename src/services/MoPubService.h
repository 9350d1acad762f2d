#pragma once
// The banner side of the MoPub SDK, as the ads facade uses it. The SDK is not part of this build: the
// banner shows only on the development route.

namespace Quorlin::AppSDK::Services {

class MoPubService {
public:
    MoPubService() = delete;

    static void ShowBanner();
    static void HideBanner();
};

}  // namespace Quorlin::AppSDK::Services
