/*
 * Holds the event names and parameter keys as shared string constants. Being inline, each is one
 * object for the whole program, however many sources include the header.
 */
#pragma once
// Event names and parameter keys of the app-metrics SDK.
#include <string>

namespace Quorlin::AppSDK::Services {

struct YandexAppmetricaEvents {
    static inline const std::string LEVEL_START = "level_start";
    static inline const std::string LEVEL_FINISH = "level_finish";
    static inline const std::string VIDEO_ADS_AVAILABLE = "video_ads_available";
    static inline const std::string VIDEO_ADS_STARTED = "video_ads_started";
    static inline const std::string VIDEO_ADS_WATCH = "video_ads_watch";
    static inline const std::string AB_GROUP_EVENT = "ab_group";
    static inline const std::string AB_GROUP_EVENT_ACTION_PARAM = "action";
    static inline const std::string AB_GROUP_EVENT_AB_GROUP_NAME_PARAM = "ab_group_name";
    // Same text as AB_GROUP_EVENT but a separate constant: that one names an event, this one a
    // parameter, so either can change alone.
    static inline const std::string AB_GROUP_PARAM = "ab_group";
    static inline const std::string SKIN_UNLOCK = "skin_unlock";
};

}  // namespace Quorlin::AppSDK::Services
