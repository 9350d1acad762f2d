/*
 * Checks the cohort list of the settings and counts the rule violations. Every violation goes
 * through one local helper that logs it, appends it to the caller's list if there is one and
 * raises the count. The settings themselves are not changed.
 */
#include "frame/QuorlinSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace Quorlin::AppSDK {

namespace {
// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

int QuorlinSettings::CheckingSettings(std::vector<std::string>* messages) const {
    int errors = 0;
    auto critical = [&](const std::string& text) {
        engine::Log::Error("[CRITICAL_ERROR] " + text);
        if (messages) messages->push_back("[CRITICAL_ERROR] " + text);
        ++errors;
    };
    // With no cohort there is nothing more to check: the other rules read cohort names.
    if (Cohorts.empty()) {
        critical("Cohort must be setup at least 1 element");
    } else {
        // The match is a substring in any letter case, so "my_CONTROL_group" qualifies.
        if (Lower(Cohorts[0].CohortName).find("control") == std::string::npos)
            critical("Cohort[0] must be contains 'Control'");
        int controls = 0;
        for (const auto& c : Cohorts) controls += Lower(c.CohortName).find("control") != std::string::npos ? 1 : 0;
        if (controls > 1) critical("'Control' must be only one");
        for (const auto& c : Cohorts) {
            // Names are compared exactly, and the count includes the entry itself. Each copy
            // reports its own error: "Control", "B", "B" yields two.
            auto count = std::count_if(Cohorts.begin(), Cohorts.end(),
                                       [&](const CohortData& o) { return o.CohortName == c.CohortName; });
            if (count > 1) critical(c.CohortName + " contains duplicates " + std::to_string(count));
        }
    }
    if (errors > 0) engine::Log::Warning("Checking done! Errors: " + std::to_string(errors));
    else engine::Log::Info("Checking done! Errors not found");
    return errors;
}

}  // namespace Quorlin::AppSDK
