/*
 * Leaves a note in SdkCallRecorder for each operation, so a run's calls can be examined
 * afterwards. Only InitializeService changes state: it sets the flag that IsInitialized reports.
 * Connect, SetConsent and OnApplicationResume do not look at that flag, so they are noted even
 * before initialisation.
 */
#include "services/TenjinService.h"

#include "frame/QuorlinAbTestManager.h"
#include "frame/SdkLogger.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services {

using Core::SdkLogger;

void TenjinService::InitializeService(const std::string& apiKey) {
    (void)apiKey;  // a credential: neither logged nor recorded
    // Noted before the editor check, so a call made in an editor is recorded too, although it
    // returns with the service still uninitialised.
    SdkCallRecorder::Note("TenjinService.InitializeService");
    if (_runningInEditor) {
        SdkLogger::Info("TenjinService not initialize in Editor");
        return;
    }
    SdkLogger::Info("TenjinService start initialize");
    if (QuorlinAbTestManager::PlayerInCohort()) {
        int index = QuorlinAbTestManager::GetActiveCohortIndex();
        // A negative index is not logged, and initialisation goes on either way.
        if (index >= 0)
            SdkLogger::Info("AB test subversion: " + std::to_string(index) +
                            " , Player cohort: " + std::to_string(index));
    }
    _isInitialized = true;
}

void TenjinService::Connect() { SdkCallRecorder::Note("TenjinService.Connect"); }
void TenjinService::SetConsent(bool consent) {
    SdkCallRecorder::Note("TenjinService.SetConsent", {{"consent", consent}});
}
void TenjinService::OnApplicationResume() { SdkCallRecorder::Note("TenjinService.OnApplicationResume"); }

}  // namespace Quorlin::AppSDK::Services
