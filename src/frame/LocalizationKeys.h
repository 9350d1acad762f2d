/*
 * Gives each localization key string a named constant, so that interface code and the list of
 * required keys share one spelling. The constants are plain strings with no logic; the translated
 * text is found elsewhere by their values. All() gathers them into one vector for code that has to
 * go through the whole set. A key therefore appears twice here, as a constant and as an entry in
 * All().
 */
#pragma once
// The keys the interface looks up in the localization tables. Every shipped table carries all of them
// (the content check reports a table that misses one).
#include <string>
#include <vector>

namespace Quorlin::Casual::SDK {

// Only the values have to match the tables. Renaming a constant touches code alone, while changing
// its string means changing the key in each table as well.
class LocalizationKeys {
public:
    LocalizationKeys() = delete;

    static inline const std::string LEVEL = "level";
    static inline const std::string TAP_AND_HOLD = "tap_and_hold";
    static inline const std::string TAP = "tap";
    // The value does not follow the constant's name here or in the next two: search the tables for
    // "best", "cleared" and "percent_completed".
    static inline const std::string BEST_SCORE_FORMAT = "best";
    static inline const std::string LEVEL_PASSED_FORMAT = "cleared";
    static inline const std::string LEVEL_PERCENT_FORMAT = "percent_completed";
    static inline const std::string REWARD_TEXT_FORMAT = "reward_text_format";
    static inline const std::string GDPR_TITLE_FORMAT = "gdpr_title_text";
    static inline const std::string GDPR_UPPER_TEXT_FORMAT = "gdpr_upper_text";
    static inline const std::string GDPR_I_ACCEPT = "gdpr_accept_text";
    // A key of its own, although it begins with the whole value of GDPR_UPPER_TEXT_FORMAT; a
    // lookup needs the full string.
    static inline const std::string GDPR_UPPER_TEXT_ATT_DISMISSED = "gdpr_upper_text_att_dismissed";
    static inline const std::string GDPR_I_UNDERSTAND = "gdpr_i_understand";
    // The gameplay banners' texts (GUIEffectSpawner's default keys).
    static inline const std::string ZONE_CLEANED = "zone_cleaned";
    static inline const std::string SIZE_UP = "size_up";
    static inline const std::string SUPER_POWER = "super_power";
    // Texts the interface code writes itself (formats fill "{0}").
    static inline const std::string LEVEL_FORMAT = "level_format";
    // Another value unlike its name, as is the multiplier's below: the tables hold "new_in" and
    // "get_multiplier".
    static inline const std::string DAILY_COUNTDOWN_FORMAT = "new_in";
    static inline const std::string MULTIPLIER_FORMAT = "get_multiplier";
    static inline const std::string SKIP_LEVEL = "skip_level";
    static inline const std::string REVIVE = "revive";
    static inline const std::string PRAISE_AMAZING = "praise_amazing";
    static inline const std::string PRAISE_PERFECT = "praise_perfect";
    static inline const std::string PRAISE_GREAT = "praise_great";
    // The notices about the saved game, shown in the error window at start.
    static inline const std::string STORE_UNSAVED_TITLE = "store_unsaved_title";
    static inline const std::string STORE_READ_ONLY_BODY = "store_read_only_body";
    static inline const std::string STORE_MEMORY_BODY = "store_memory_body";
    static inline const std::string STORE_RESET_TITLE = "store_reset_title";
    // The constant ends in _FORMAT, but the table key is plain "store_reset_body".
    static inline const std::string STORE_RESET_BODY_FORMAT = "store_reset_body";

    // Every key above, in declaration order.
    static const std::vector<std::string>& All() {
        // Built once, on the first call, and holds copies of the 28 strings. Nothing ties it to
        // the constants: a key added above must be added here by hand, or code that walks the list
        // will not see it.
        static const std::vector<std::string> all = {LEVEL,
                                                     TAP_AND_HOLD,
                                                     TAP,
                                                     BEST_SCORE_FORMAT,
                                                     LEVEL_PASSED_FORMAT,
                                                     LEVEL_PERCENT_FORMAT,
                                                     REWARD_TEXT_FORMAT,
                                                     GDPR_TITLE_FORMAT,
                                                     GDPR_UPPER_TEXT_FORMAT,
                                                     GDPR_I_ACCEPT,
                                                     GDPR_UPPER_TEXT_ATT_DISMISSED,
                                                     GDPR_I_UNDERSTAND,
                                                     ZONE_CLEANED,
                                                     SIZE_UP,
                                                     SUPER_POWER,
                                                     LEVEL_FORMAT,
                                                     DAILY_COUNTDOWN_FORMAT,
                                                     MULTIPLIER_FORMAT,
                                                     SKIP_LEVEL,
                                                     REVIVE,
                                                     PRAISE_AMAZING,
                                                     PRAISE_PERFECT,
                                                     PRAISE_GREAT,
                                                     STORE_UNSAVED_TITLE,
                                                     STORE_READ_ONLY_BODY,
                                                     STORE_MEMORY_BODY,
                                                     STORE_RESET_TITLE,
                                                     STORE_RESET_BODY_FORMAT};
        // The reference stays valid until the program's static objects are destroyed, so callers
        // need not copy the list.
        return all;
    }
};

}  // namespace Quorlin::Casual::SDK
