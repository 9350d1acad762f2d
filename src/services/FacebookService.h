#pragma once
// The social SDK's wrapper. The SDK is not part of this build: the operation does nothing.

namespace Quorlin::AppSDK::Services {

class FacebookService {
public:
    FacebookService() = delete;

    static void InitializeService() {}
};

}  // namespace Quorlin::AppSDK::Services
