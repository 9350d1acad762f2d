/*
 * Answers the connectivity question by forwarding the engine's network reachability check.
 */
#include "frame/QuorlinSDKHelper.h"

#include "engine/device/Network.h"

namespace Quorlin::AppSDK {

bool QuorlinSDKHelper::GetInternetConnectionStatus() { return engine::Network::IsReachable(); }

}  // namespace Quorlin::AppSDK
