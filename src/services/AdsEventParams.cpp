/*
 * Turns an ad event into the keyed object for analytics, with the enums as text and Connection
 * unconverted.
 */
#include "services/AdsEventParams.h"

#include "services/ServicesEnumTexts.h"

namespace Quorlin::AppSDK::Services::Ads {

engine::Value::Object AdsEventParams::GetFields() const {
    return {{AD_TYPE, ToString(AdType)},
            {PLACEMENT, ToString(Placement)},
            {RESULT, ToString(Result)},
            {CONNECTION, Connection}};
}

}  // namespace Quorlin::AppSDK::Services::Ads
