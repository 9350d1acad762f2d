#pragma once
// The dev-to-dev analytics SDK's wrapper. The SDK is not part of this build: every operation does
// nothing. The _Device variants are the SDK's device-side calls, kept apart so call sites stay the same.
#include <string>

namespace Quorlin::AppSDK::Services {

class DevToDevWrapper {
public:
    DevToDevWrapper() = delete;

    static inline const std::string COHORT_ANALYTICS_KEY = "cohort";

    static void Initialize(const std::string& key, const std::string& secret, bool debugLogsEnabled,
                           const std::string& userId);
    static void StartLevel(const std::string& level);
    static void StartLevel_Device(const std::string& level);
    static void EndLevel(const std::string& level, bool success);
    static void EndLevel_Device(const std::string& level, bool success);
    static void SendPlayerCohortToAnalytics(const std::string& cohort);
    static void SendPlayerCohortToAnalytics_Device(const std::string& cohort);

private:
    static inline bool _isInitialized = false;
};

}  // namespace Quorlin::AppSDK::Services
