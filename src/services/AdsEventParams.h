#pragma once
// One ad event as analytics receives it.
#include <string>

#include "engine/core/Value.h"
#include "services/AdsPlacement.h"
#include "services/AdsStatus.h"
#include "services/AdsType.h"

namespace Quorlin::AppSDK::Services::Ads {

struct AdsEventParams {
    static inline const std::string AD_TYPE = "ad_type";
    static inline const std::string PLACEMENT = "placement";
    static inline const std::string RESULT = "result";
    static inline const std::string CONNECTION = "connection";

    Ads::AdsType AdType = Ads::AdsType::rewarded;
    Ads::AdsPlacement Placement = Ads::AdsPlacement::none;
    Ads::AdsStatus Result = Ads::AdsStatus::success;
    bool Connection = false;  // the device reported some network reachability when the event was made

    // Exactly four entries in this order: ad_type, placement, result (their text forms), connection.
    engine::Value::Object GetFields() const;
};

}  // namespace Quorlin::AppSDK::Services::Ads
