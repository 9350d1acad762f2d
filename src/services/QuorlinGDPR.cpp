/*
 * Leaves each consent step empty except withdrawal, which hides the current provider's banner
 * through the ads facade.
 */
#include "services/QuorlinGDPR.h"

#include "services/QuorlinAdsManager.h"

namespace Quorlin::AppSDK {

void QuorlinGDPR::Initialize() {}

void QuorlinGDPR::CheckGDPR() {}

void QuorlinGDPR::RequestGdprApplicability(std::function<void(bool applies)> callback) { (void)callback; }

void QuorlinGDPR::WithdrawConsent() { Services::Ads::QuorlinAdsManager::HideBanner(); }

}  // namespace Quorlin::AppSDK
