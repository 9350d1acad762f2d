#pragma once
// Whether the machine could reach a network, judged without sending a single packet.
//
// Rule: reachable when the routing table has a usable default route (IPv4 0.0.0.0/0 or IPv6 ::/0, marked
// up and not a reject route) through an interface that is up, has carrier (running) and is not loopback.
// Where the kernel's route tables cannot be read (/proc/net/route and /proc/net/ipv6_route), it falls
// back to: some non-loopback interface that is up and running holds an IPv4 address or a non-link-local
// IPv6 address. This says "some route out exists", not "the internet answers", which is what an ad
// request's connection flag means: the device reports some reachability.
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One network interface as the rule needs to see it.
struct NetInterface {
    std::string Name;
    bool Up = false;  // administratively up and with carrier
    bool Loopback = false;
    bool HasAddress = false;  // an IPv4 or non-link-local IPv6 address
};

class Network {
public:
    Network() = delete;

    // The rule above on the live system, or the override when one is set.
    static bool IsReachable();

    // Pins the answer (tests, offline runs); nullopt returns to the live system.
    static void SetOverride(std::optional<bool> reachable);

    // The rule on given inputs. An empty table text means that table could not be read; when both are
    // empty the interface fallback decides.
    static bool Evaluate(const std::string& ipv4Routes, const std::string& ipv6Routes,
                         const std::vector<NetInterface>& interfaces);
};

}  // namespace engine
