/*
 * Turns each call into a note in SdkCallRecorder, named after the class and method and carrying
 * the arguments as key and value pairs. Nothing here reads or writes state, so the methods don't
 * depend on each other and Initialize doesn't gate the rest.
 */
#include "services/DevToDevWrapper.h"

#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services {

void DevToDevWrapper::Initialize(const std::string& key, const std::string& secret, bool debugLogsEnabled,
                                 const std::string& userId) {
    // The credentials are not recorded: a diagnostic record must not carry secrets.
    (void)key;
    (void)secret;
    SdkCallRecorder::Note("DevToDevWrapper.Initialize", {{"debugLogsEnabled", debugLogsEnabled}, {"userId", userId}});
}

void DevToDevWrapper::StartLevel(const std::string& level) {
    SdkCallRecorder::Note("DevToDevWrapper.StartLevel", {{"level", level}});
}
// Neither variant forwards to the other: one call leaves one note, and the _Device suffix in its
// name is what tells the two apart in the record.
void DevToDevWrapper::StartLevel_Device(const std::string& level) {
    SdkCallRecorder::Note("DevToDevWrapper.StartLevel_Device", {{"level", level}});
}
void DevToDevWrapper::EndLevel(const std::string& level, bool success) {
    SdkCallRecorder::Note("DevToDevWrapper.EndLevel", {{"level", level}, {"success", success}});
}
void DevToDevWrapper::EndLevel_Device(const std::string& level, bool success) {
    SdkCallRecorder::Note("DevToDevWrapper.EndLevel_Device", {{"level", level}, {"success", success}});
}
void DevToDevWrapper::SendPlayerCohortToAnalytics(const std::string& cohort) {
    SdkCallRecorder::Note("DevToDevWrapper.SendPlayerCohortToAnalytics", {{"cohort", cohort}});
}
void DevToDevWrapper::SendPlayerCohortToAnalytics_Device(const std::string& cohort) {
    SdkCallRecorder::Note("DevToDevWrapper.SendPlayerCohortToAnalytics_Device", {{"cohort", cohort}});
}

}  // namespace Quorlin::AppSDK::Services
