#pragma once
// The attribution SDK's wrapper. The SDK is not part of this build: the operation does nothing.
#include <string>

namespace Quorlin::AppSDK::Services {

class AdjustService {
public:
    AdjustService() = delete;

    static void InitializeService(const std::string& adjustAppToken) { (void)adjustAppToken; }
};

}  // namespace Quorlin::AppSDK::Services
