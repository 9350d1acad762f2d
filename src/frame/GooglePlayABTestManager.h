#pragma once
// Clean-up of a store-side A/B test cohort left in the preferences store by an older build. The test is
// off: the stale key is removed and its removal reported. Nothing in the running game calls this.
#include <functional>
#include <optional>
#include <string>

namespace Quorlin::AppSDK {

class GooglePlayABTestManager {
public:
    GooglePlayABTestManager() = delete;

    static inline const std::string GOOGLE_PLAY_AB_TEST_COHORT = "test_1:simple";
    static constexpr bool TEST_ENABLED = false;
    static inline const std::string KEY = "gp_ab_cohort";

    // Receives the removed cohort value; the analytics layer installs its A/B-test "remove" report here.
    static inline std::function<void(const std::string&)> ReportAbTestRemoval;

    static void InitializeABTest();
    // Whether the player is in the store-side test; false until InitializeABTest decided.
    static bool PlayerInCohort();
    // Forgets the decision (tests).
    static void Reset() { _playerInCohort.reset(); }

private:
    static inline std::optional<bool> _playerInCohort;
};

}  // namespace Quorlin::AppSDK
