#pragma once
// Stored progress for end-to-end runs that are about something other than the daily reward: a reward
// due at start opens the daily window over the main screen, which would take the script's first press.
#include <string>

#include "engine/device/PrefsStore.h"
#include "frame/LocalDateTime.h"

namespace e2e {

// Stores today's reward as collected just now (the real local clock), so none is due for 24 hours.
inline void MarkDailyRewardCollected(const std::string& prefsPath) {
    std::string err;
    auto store = engine::PrefsStore::Open(prefsPath, &err);
    if (store) store->SetString("lreward", Quorlin::Casual::SDK::LocalDateTime::Now().ToText());
}

}  // namespace e2e
