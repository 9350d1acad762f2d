#pragma once
// Ad-revenue impressions of the IronSource mediation for game analytics. The SDKs are not part of this build:
// no impression ever arrives, so the listener is never called.
#include <functional>
#include <string>

namespace Quorlin::AppSDK::Services {

class GAIronSourceIntegration {
public:
    GAIronSourceIntegration() = delete;

    static void ListenForImpressions(std::function<void(const std::string&)> callback) { (void)callback; }
};

}  // namespace Quorlin::AppSDK::Services
