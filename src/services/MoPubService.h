#pragma once
// The banner and consent side of the MoPub SDK, as the ads facade and the consent service use it. The
// SDK is not part of this build: the banner shows only on the development route.

namespace Quorlin::AppSDK::Services {

class MoPubService {
public:
    MoPubService() = delete;

    static void ShowBanner();
    static void HideBanner();
    static void SetConsent(bool consent);
};

}  // namespace Quorlin::AppSDK::Services
