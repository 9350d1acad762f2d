#pragma once
// Small services-layer queries.
#include <string>

namespace Quorlin::AppSDK {

class QuorlinSDKHelper {
public:
    QuorlinSDKHelper() = delete;

    static inline const std::string SERVICES_NAME = "QuorlinSDK";

    // True when the device reports any network reachability (a usable route out; see engine::Network).
    static bool GetInternetConnectionStatus();
};

}  // namespace Quorlin::AppSDK
