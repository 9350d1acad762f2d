#pragma once
// Picks the player's A/B cohort once per process and remembers it in the preferences store.
#include <optional>
#include <string>
#include <vector>

#include "frame/CohortData.h"

namespace Quorlin::AppSDK {

class QuorlinAbTestManager {
public:
    QuorlinAbTestManager() = delete;

    static inline const std::string COHORT_KEY = "cohort";
    static constexpr int CONTROL_COHORT_INDEX = 0;
    static inline const std::string UNDEFINED_REMOTE_COHORT = "undefined_remote_cohort";

    // The chosen cohort; empty until start-up ran the choice.
    static inline std::optional<CohortData> ActiveCohort;

    // Chooses ActiveCohort from the stored or remotely offered name, falling back to the control
    // cohort; returns the name the manager settled on (possibly one that is not in the list).
    static std::string InitializeCohorts_RemoteGenerating(const std::vector<CohortData>& settingsCohorts);
    // Takes the cohorts of settings read again while the game runs (hot reload): the running cohort keeps
    // its name and takes that entry's presets. Nothing is chosen again and nothing is stored. False, with
    // the old cohort kept, when the new settings no longer name the running cohort.
    static bool ReplaceCohorts(const std::vector<CohortData>& settingsCohorts);
    static bool PlayerInCohort();
    static std::string GetActiveCohortName();
    static int GetActiveCohortIndex();

private:
    // The remote configuration is switched off in this build: it offers the empty text.
    static std::string RemoteCohortName();

    static inline std::vector<CohortData> _cohorts;
    static inline std::vector<std::string> _cohortsNames;
    static inline std::string _runningCohort;
};

}  // namespace Quorlin::AppSDK
