#pragma once
// A multicast ad event. Unlike engine::Event it runs every listener even when one throws: analytics
// listeners are independent, and one faulty listener must not silence the others or escape into the
// ad provider that raised the event. The raiser decides how a listener's failure is reported.
#include <exception>
#include <functional>
#include <vector>

#include "services/AdsEventParams.h"

namespace Quorlin::AppSDK::Services::Ads {

class AdsEvent {
public:
    using Listener = std::function<void(const Ads::AdsEventParams&)>;
    using ErrorHandler = std::function<void(const std::exception&)>;

    Ads::AdsEventParams AdsEventParams;  // declared for the event's users; nothing reads it

    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const;

    // Calls every listener present when the raise began (listeners may add or remove listeners while
    // it runs). A listener that throws is reported to onError and the raise goes on; without a
    // handler the failure is dropped.
    void Invoke(const Ads::AdsEventParams& params, const ErrorHandler& onError = {});

private:
    struct Entry {
        int Id;
        Listener Fn;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

}  // namespace Quorlin::AppSDK::Services::Ads
