/*
 * Decides whether some route leads off the machine by reading local state only. IsReachable
 * returns a pinned answer if there is one; otherwise, outside the browser, it gathers the two
 * kernel route tables as text plus a merged interface list and hands them to Evaluate. Evaluate
 * touches no system state, so the rule can be run on made-up inputs. The pinned answer is the one
 * piece of state kept between calls.
 */
#include "engine/device/Network.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Route flags of the kernel's tables (linux/route.h, ipv6_route.h).
constexpr unsigned long RTF_UP_FLAG = 0x0001;
constexpr unsigned long RTF_REJECT_FLAG = 0x0200;

std::optional<bool>& Override() {
    static std::optional<bool> value;
    return value;
}

// A file that cannot be opened and one with no content both give an empty string, and Evaluate
// treats the two alike.
[[maybe_unused]] std::string ReadFile(const char* path) {  // unused in the browser
    std::ifstream in(path);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A route naming an interface that is not in the list counts as unusable.
bool InterfaceUsable(const std::vector<NetInterface>& interfaces, const std::string& name) {
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [&](const NetInterface& i) { return i.Name == name && i.Up && !i.Loopback; });
}

// Flags 0003 pass; 0201 is up but also carries the reject bit, so it fails.
bool Usable(unsigned long flags) { return (flags & RTF_UP_FLAG) && !(flags & RTF_REJECT_FLAG); }

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ..." after one header line, numbers in hex.
bool HasDefaultV4(const std::string& table, const std::vector<NetInterface>& interfaces) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refs, use, metric, mask;
        if (!(fields >> iface >> destination >> gateway >> flags >> refs >> use >> metric >> mask)) continue;
        if (std::strtoul(destination.c_str(), nullptr, 16) != 0 || std::strtoul(mask.c_str(), nullptr, 16) != 0) {
            continue;
        }
        if (Usable(std::strtoul(flags.c_str(), nullptr, 16)) && InterfaceUsable(interfaces, iface)) return true;
    }
    return false;
}

// "dest prefix src srcprefix nexthop metric refcnt use flags iface", no header.
bool HasDefaultV6(const std::string& table, const std::vector<NetInterface>& interfaces) {
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, iface;
        if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >>
              iface)) {
            continue;
        }
        // The prefix length is hex too, so a host route reads 80 (128); only an all-zero
        // destination with prefix 00 is ::/0.
        if (destination.find_first_not_of('0') != std::string::npos || std::strtoul(prefix.c_str(), nullptr, 16)) {
            continue;
        }
        if (Usable(std::strtoul(flags.c_str(), nullptr, 16)) && InterfaceUsable(interfaces, iface)) return true;
    }
    return false;
}

#ifndef __EMSCRIPTEN__
std::vector<NetInterface> ListInterfaces() {
    std::vector<NetInterface> result;
    ifaddrs* list = nullptr;
    // On failure the list stays empty, which makes Evaluate answer false whatever the route tables
    // hold.
    if (getifaddrs(&list) != 0) return result;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_name) continue;
        // getifaddrs gives an entry per address, so one name can recur; entries are merged and
        // HasAddress, once set, stays set.
        auto it = std::find_if(result.begin(), result.end(),
                               [&](const NetInterface& i) { return i.Name == entry->ifa_name; });
        if (it == result.end()) {
            result.push_back(NetInterface{entry->ifa_name});
            // push_back may reallocate the vector, so the iterator is taken afresh.
            it = result.end() - 1;
        }
        it->Up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        it->Loopback = entry->ifa_flags & IFF_LOOPBACK;
        // An interface without an address still has its flags recorded above.
        if (!entry->ifa_addr) continue;
        if (entry->ifa_addr->sa_family == AF_INET) it->HasAddress = true;
        if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            if (!IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr)) it->HasAddress = true;
        }
    }
    freeifaddrs(list);
    return result;
}
#endif

}  // namespace

bool Network::Evaluate(const std::string& ipv4Routes, const std::string& ipv6Routes,
                       const std::vector<NetInterface>& interfaces) {
    // One non-empty table is enough to rule out the fallback: an IPv4 table holding just its
    // header line means no route, not an unreadable table.
    if (ipv4Routes.empty() && ipv6Routes.empty()) {
        return std::any_of(interfaces.begin(), interfaces.end(),
                           [](const NetInterface& i) { return i.Up && !i.Loopback && i.HasAddress; });
    }
    return HasDefaultV4(ipv4Routes, interfaces) || HasDefaultV6(ipv6Routes, interfaces);
}

bool Network::IsReachable() {
    if (Override()) return *Override();
#ifdef __EMSCRIPTEN__
    // A page has no route tables to read; the browser's own flag says the same thing ("some route out").
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
#else
    return Evaluate(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"), ListInterfaces());
#endif
}

void Network::SetOverride(std::optional<bool> reachable) { Override() = reachable; }

}  // namespace engine
