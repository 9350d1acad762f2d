/*
 * Removes a leftover cohort key from the preferences store and passes its value to an optional
 * report callback.
 */
#include "frame/GooglePlayABTestManager.h"

#include "frame/GamePrefs.h"
#include "frame/SdkLogger.h"

namespace Quorlin::AppSDK {

using Core::SdkLogger;

void GooglePlayABTestManager::InitializeABTest() {
    SdkLogger::Info("GP ABTest disabled");
    auto& store = Core::GamePrefs::Store();
    if (!store.HasKey(KEY)) {
        SdkLogger::Info("GP key not exist");
        return;
    }
    _playerInCohort = false;
    std::string value = store.GetString(KEY, "");
    SdkLogger::Info("GP key exist " + value + ". Need remove");
    store.DeleteKey(KEY);
    // The key is already deleted, so a later call finds nothing to report; an empty callback is
    // skipped, since calling one would throw.
    if (ReportAbTestRemoval) ReportAbTestRemoval(value);
}

bool GooglePlayABTestManager::PlayerInCohort() { return _playerInCohort.value_or(false); }

}  // namespace Quorlin::AppSDK
