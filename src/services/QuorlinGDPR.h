#pragma once
// The personal-data consent service. Consent is not asked for in this system: the applicability
// check, the consent check and initialisation do nothing (so play never waits for consent, and a
// callback waiting for the applicability answer is never called). Withdrawing consent hides the banner
// advertisement, the one thing that would go on using personal data.
#include <functional>

namespace Quorlin::AppSDK {

class QuorlinGDPR {
public:
    QuorlinGDPR() = delete;

    static void Initialize();
    static void CheckGDPR();
    // Never calls `callback`: whoever asks keeps what it had (the withdraw button its authored visibility).
    static void RequestGdprApplicability(std::function<void(bool applies)> callback);
    static void WithdrawConsent();
};

}  // namespace Quorlin::AppSDK
