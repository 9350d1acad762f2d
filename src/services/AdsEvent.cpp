#include "services/AdsEvent.h"

#include <algorithm>
#include <stdexcept>

namespace Quorlin::AppSDK::Services::Ads {

int AdsEvent::AddListener(Listener listener) {
    int id = ++_nextId;
    if (listener) _listeners.push_back({id, std::move(listener)});
    return id;
}

void AdsEvent::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.Id == id; });
}

void AdsEvent::RemoveAllListeners() { _listeners.clear(); }

int AdsEvent::ListenerCount() const { return static_cast<int>(_listeners.size()); }

void AdsEvent::Invoke(const Ads::AdsEventParams& params, const ErrorHandler& onError) {
    // A snapshot, so that listeners changing the list neither invalidate the walk nor run early.
    std::vector<Entry> snapshot = _listeners;
    for (const Entry& entry : snapshot) {
        // A listener removed by an earlier one in this raise is not called.
        bool present =
            std::any_of(_listeners.begin(), _listeners.end(), [&](const Entry& e) { return e.Id == entry.Id; });
        if (!present) continue;
        try {
            entry.Fn(params);
        } catch (const std::exception& e) {
            if (onError) onError(e);
        } catch (...) {
            if (onError) onError(std::runtime_error("a listener threw a non-standard exception"));
        }
    }
}

}  // namespace Quorlin::AppSDK::Services::Ads
