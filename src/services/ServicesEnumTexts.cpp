/*
 * Turns services enum values into the texts that reports carry. Each ToString overload holds a
 * constexpr table for one enum and passes it, with the value, to NameOf, which does the range
 * check and the lookup. The overloads keep no state besides these constant tables, so calls may
 * come in any order. The position of a name in its table is the only link to the enum, so a change
 * to an enum needs the same change here.
 */
#include "services/ServicesEnumTexts.h"

#include <array>
#include <string_view>

namespace Quorlin::AppSDK::Services {

namespace {
// Names indexed by the enum's value; every enum here numbers its values 0, 1, 2 ... without gaps.
template <class E, size_t N>
std::string NameOf(E value, const std::array<std::string_view, N>& names) {
    // N comes from the table, not from the enum, so the limit is the number of names listed. With
    // three names, 2 gives the third name, while 3 gives "3" and -1 gives "-1".
    int index = static_cast<int>(value);
    if (index < 0 || static_cast<size_t>(index) >= N) return std::to_string(index);
    return std::string(names[static_cast<size_t>(index)]);
}
}  // namespace

std::string ToString(Ads::AdsProvider value) {
    static constexpr std::array<std::string_view, 5> NAMES{"NoAds", "IronSource", "MoPub", "Halvane", "ApplovinMax"};
    return NameOf(value, NAMES);
}
std::string ToString(Ads::AdsPlacement value) {
    // Names are matched by position: value 4 gives "mult_finish_reward". A name inserted in the
    // middle would shift every later one without a compile error.
    static constexpr std::array<std::string_view, 10> NAMES{
        "none",  "after_level", "skip_or_revive", "coins", "mult_finish_reward",
        "color", "keys",        "ads_chests",     "skin",  "banner"};
    return NameOf(value, NAMES);
}
std::string ToString(Ads::AdsType value) {
    static constexpr std::array<std::string_view, 3> NAMES{"rewarded", "interstitial", "banner"};
    return NameOf(value, NAMES);
}
std::string ToString(Ads::AdsStatus value) {
    // The size is written by hand. Raising it without adding a name would leave an empty entry at
    // the end, and that value would give an empty text instead of its number.
    static constexpr std::array<std::string_view, 7> NAMES{"success", "not_available", "start",   "fail",
                                                           "watched", "clicked",       "canceled"};
    return NameOf(value, NAMES);
}
std::string ToString(Ads::AdsEventType value) {
    static constexpr std::array<std::string_view, 3> NAMES{"availability", "started", "watched"};
    return NameOf(value, NAMES);
}
std::string ToString(LevelResult value) {
    static constexpr std::array<std::string_view, 3> NAMES{"win", "lose", "leave"};
    return NameOf(value, NAMES);
}
std::string ToString(SkinGettingType value) {
    static constexpr std::array<std::string_view, 2> NAMES{"random", "specific"};
    return NameOf(value, NAMES);
}
std::string ToString(SkinRarityType value) {
    static constexpr std::array<std::string_view, 3> NAMES{"common", "rare", "epic"};
    return NameOf(value, NAMES);
}
std::string ToString(SkinType value) {
    static constexpr std::array<std::string_view, 1> NAMES{"character"};
    return NameOf(value, NAMES);
}
std::string ToString(CurrencyType value) {
    static constexpr std::array<std::string_view, 3> NAMES{"currency", "ads", "achievement"};
    return NameOf(value, NAMES);
}
std::string ToString(GameAnalytics::AbTestActionType value) {
    static constexpr std::array<std::string_view, 2> NAMES{"add", "remove"};
    return NameOf(value, NAMES);
}

}  // namespace Quorlin::AppSDK::Services
