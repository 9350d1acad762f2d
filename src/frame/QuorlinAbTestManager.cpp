/*
 * Settles which entry of the settings' cohort list this process runs with. A stored name is looked
 * up first, then a remotely offered one, and the control entry stands in when the name is not
 * listed. The outcome lives in static state shared by all callers: ActiveCohort holds its own copy
 * of the chosen entry, while the running name may differ from that entry's name. A hot reload
 * later swaps the list and refreshes the copy by name, without choosing again.
 */
#include "frame/QuorlinAbTestManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "frame/GamePrefs.h"
#include "frame/SdkLogger.h"

namespace Quorlin::AppSDK {

using Core::GamePrefs;
using Core::SdkLogger;

namespace {
// The first match wins, so of two entries sharing a name the later one can't be reached by name.
int IndexOf(const std::vector<std::string>& names, const std::string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}
}  // namespace

std::string QuorlinAbTestManager::RemoteCohortName() { return ""; }

std::string QuorlinAbTestManager::InitializeCohorts_RemoteGenerating(const std::vector<CohortData>& settingsCohorts) {
    _cohorts = settingsCohorts;
    _cohortsNames.clear();
    for (const auto& c : _cohorts) _cohortsNames.push_back(c.CohortName);
    if (_cohorts.empty()) {
        // Nothing to choose from: the settings asset is broken. Play on code defaults rather than stop.
        engine::Log::Error("No cohorts in the settings: running without a cohort (code defaults)");
        // Filled with a default entry rather than left unset, so readers of ActiveCohort find a
        // value even without cohorts.
        ActiveCohort = CohortData{};
        _runningCohort.clear();
        return _runningCohort;
    }
    const CohortData& control = _cohorts[CONTROL_COHORT_INDEX];
    _runningCohort = control.CohortName;
    // Control goes in before any lookup, so the branches below that fail to match can simply log
    // and leave it in place.
    ActiveCohort = control;

    auto& store = GamePrefs::Store();
    if (store.HasKey(COHORT_KEY)) {
        _runningCohort = store.GetString(COHORT_KEY, "");
        SdkLogger::Info("In save cohort -> " + _runningCohort);
        int index = IndexOf(_cohortsNames, _runningCohort);
        // The stored name is neither erased nor overwritten here. With "B" stored and only "A"
        // listed, the player runs A's presets, "B" is returned, and B applies again at a later
        // start whose settings list it.
        if (index < 0) {
            SdkLogger::Warning("Saved cohort not contains in settings. Run default cohort-> " + control.CohortName +
                               " without saving");
        } else {
            ActiveCohort = _cohorts[index];
            SdkLogger::Info("Player already in cohort -> " + ActiveCohort->CohortName);
        }
    } else {
        SdkLogger::Info("Cohort not setup. Try get cohort for player");
        std::string remote = RemoteCohortName();
        if (remote == UNDEFINED_REMOTE_COHORT) {
            SdkLogger::Warning("No cohort received from remote config. Run cohort-> " + _runningCohort +
                               " without saving");
        } else {
            SdkLogger::Info("Cohort received from remote config -> " + remote);
            _runningCohort = remote;
            int index = IndexOf(_cohortsNames, remote);
            if (index < 0) {
                SdkLogger::Warning("Received cohort not contains in settings. Run default cohort-> " +
                                   control.CohortName + " without saving");
            } else {
                ActiveCohort = _cohorts[index];
                // Stored only after a match, so a fallback to control never ties the player to it.
                store.SetString(COHORT_KEY, remote);
                SdkLogger::Info("Cohort received and saved -> " + ActiveCohort->CohortName);
            }
        }
    }
    engine::Log::Info("Active Cohort -> " + std::to_string(ActiveCohort->CohortIndex) + " - " +
                      ActiveCohort->CohortName);
    return _runningCohort;
}

bool QuorlinAbTestManager::ReplaceCohorts(const std::vector<CohortData>& settingsCohorts) {
    const std::string running = ActiveCohort ? ActiveCohort->CohortName : "";
    std::vector<std::string> names;
    for (const auto& c : settingsCohorts) names.push_back(c.CohortName);
    // Looked up in the new list before any member changes, so a refusal leaves the old list and
    // presets whole.
    const int index = IndexOf(names, running);
    if (index < 0) {
        engine::Log::Warning("The settings read again name no cohort \"" + running +
                             "\": the running cohort keeps its presets");
        return false;
    }
    _cohorts = settingsCohorts;
    _cohortsNames = std::move(names);
    ActiveCohort = _cohorts[index];
    return true;
}

// Tells whether a name is stored, not whether the settings still list it.
bool QuorlinAbTestManager::PlayerInCohort() { return GamePrefs::Store().HasKey(COHORT_KEY); }

std::string QuorlinAbTestManager::GetActiveCohortName() { return ActiveCohort ? ActiveCohort->CohortName : ""; }

// Gives the entry's own CohortIndex field, not its position in the list; 0 is also the answer
// before a choice.
int QuorlinAbTestManager::GetActiveCohortIndex() { return ActiveCohort ? ActiveCohort->CohortIndex : 0; }

}  // namespace Quorlin::AppSDK
