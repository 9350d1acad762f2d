/*
 * Screens a web address by its text alone, then records it and hands it to the desktop through
 * SDL. Open runs IsAllowed first; the first check that fails supplies the reason, which is logged
 * beside an escaped copy of the address. Nothing is resolved or fetched, and a refused address
 * never reaches the record.
 */
#include "engine/device/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/device/Device.h"
#include "engine/device/DeviceLog.h"

namespace engine {
namespace {

constexpr size_t MAX_URL_LENGTH = 8192;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes from 0x80 up could otherwise become.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The refused address goes into the log; its control bytes must not forge or break log lines.
std::string Printable(const std::string& text) {
    std::string out;
    // The cut counts input bytes, so escaping can stretch the result to four times 200 characters.
    for (unsigned char c : text.substr(0, 200)) {
        if (c < 0x20 || c == 0x7f) {
            static const char* HEX = "0123456789abcdef";
            out += "\\x";
            // High nibble first: a newline, 0x0a, is written as \x0a.
            out += HEX[c >> 4];
            out += HEX[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return text.size() > 200 ? out + "..." : out;
}

}  // namespace

bool UrlOpener::IsAllowed(const std::string& url, std::string* reason) {
    auto refuse = [&](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (url.empty()) return refuse("empty address");
    if (url.size() > MAX_URL_LENGTH) return refuse("address too long");
    // Spaces and control bytes have no place in a well-formed address and could split a command line.
    if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; })) {
        return refuse("address contains spaces or control characters");
    }
    const size_t colon = url.find("://");
    if (colon == std::string::npos) return refuse("not an absolute http or https address");
    const std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") return refuse("only http and https addresses are opened");
    const size_t hostStart = colon + 3;
    // The authority ends at the first of these, so an @ in a path or query is not taken for
    // credentials.
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    // user:password@host hides the real host from anyone reading the configuration.
    if (authority.find('@') != std::string::npos) return refuse("address carries credentials");
    std::string host = authority;
    if (!host.empty() && host.front() == '[') {  // IPv6 literal, [::1]:8080
        const size_t close = host.find(']');
        // An unclosed bracket yields an empty host, as [] does, and is refused below.
        host = close == std::string::npos ? std::string() : host.substr(1, close - 1);
    } else {
        // Drops the port: example.com:8080 gives example.com, while :8080 leaves nothing.
        host = host.substr(0, host.find(':'));
    }
    if (host.empty()) return refuse("address has no host");
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    std::string reason;
    if (!IsAllowed(url, &reason)) {
        device::Log(device::LOG_WARNING, "refused to open '" + Printable(url) + "': " + reason);
        return false;
    }
    // Recorded before the launch, so an address SDL fails to open stays listed.
    _opened.push_back(url);
    if (_opened.size() > MAX_RECORDED) _opened.pop_front();
    if (Device::IsHeadless()) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        device::Log(device::LOG_ERROR, "opening '" + url + "' failed: " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
