#pragma once
// The outcome an ad event reports; the names are the text forms sent in the "result" field.

namespace Quorlin::AppSDK::Services::Ads {

enum class AdsStatus : int {
    success = 0,
    not_available = 1,
    start = 2,
    fail = 3,
    watched = 4,
    clicked = 5,
    canceled = 6
};

}  // namespace Quorlin::AppSDK::Services::Ads
