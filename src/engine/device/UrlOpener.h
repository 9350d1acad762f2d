#pragma once
// Opens an address in the user's browser.
//
// Only absolute http and https addresses with a host are accepted: the address may come from
// configuration, and any other scheme (file:, javascript:, a store's private scheme, a bare path) could
// make the desktop run something instead of showing a page. Refused addresses are logged and return false.
// Accepted addresses are always recorded; only when Device::IsHeadless() is false are they also handed
// to SDL_OpenURL, so headless runs and tests never start a browser.
#include <cstddef>
#include <deque>
#include <string>

namespace engine {

class UrlOpener {
public:
    // The record keeps the latest addresses only.
    static constexpr size_t MAX_RECORDED = 256;

    // true when the address was accepted and (in window mode) the system took it.
    bool Open(const std::string& url);

    // The acceptance rule on its own; reason says why an address is refused.
    static bool IsAllowed(const std::string& url, std::string* reason);

    // Accepted addresses, oldest first.
    const std::deque<std::string>& Opened() const { return _opened; }
    void ClearRecord() { _opened.clear(); }

private:
    std::deque<std::string> _opened;
};

}  // namespace engine
