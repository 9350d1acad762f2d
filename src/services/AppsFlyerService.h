#pragma once
// The attribution SDK's wrapper. The SDK is not part of this build: every operation does nothing.
#include <string>

namespace Quorlin::AppSDK::Services {

class AppsFlyerService {
public:
    AppsFlyerService() = delete;

    static bool IsDebug() { return _isDebug; }
    static void SetIsDebug(bool isDebug) { _isDebug = isDebug; }
    static void InitializeService(const std::string& devKey, const std::string& androidPackageName,
                                  const std::string& iosAppId) {
        (void)devKey;
        (void)androidPackageName;
        (void)iosAppId;
    }

private:
    static inline bool _isDebug = false;
};

}  // namespace Quorlin::AppSDK::Services
