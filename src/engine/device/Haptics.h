#pragma once
// Haptic pulses by type.
//
// Every request is recorded (type, time, whether a device played it) in both modes, so tests and the
// headless driver can assert on what the game asked for. Only when Device::IsHeadless() is false does a
// request also reach hardware: the first game controller with rumble, else the first haptic device. With
// no such device the request is recorded only. A controller plugged in later is picked up, looked for at
// most once a second so that a pulse every frame does not rescan the bus every frame.
//
// Desktop controllers have no haptic patterns, so each type maps to one rumble of a fixed strength and
// length (PulseFor); None plays nothing. There is no fallback to a plain vibration of another shape.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace engine {

// The haptic patterns the game asks for, in the order the platform defines them.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

const char* HapticTypeName(HapticType type);

// One rumble: motor strengths 0..65535 and a length.
struct HapticPulse {
    uint16_t LowFrequency = 0;
    uint16_t HighFrequency = 0;
    uint32_t DurationMs = 0;
};

// One request as it was made.
struct HapticRequest {
    HapticType Type = HapticType::None;
    double Time = 0.0;    // from the clock, seconds
    bool Played = false;  // a real device was driven
};

class Haptics {
public:
    // The record keeps the latest requests only, so a pulse every frame for hours stays bounded.
    static constexpr size_t MAX_RECORDED = 4096;

    Haptics();
    ~Haptics();
    // The device's haptics, for the game (tests may make their own).
    static Haptics& Shared();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Asks for one pulse of type; recorded always, played when a device exists outside headless mode.
    void Pulse(HapticType type);

    // The rumble a type maps to; all zero for None.
    static HapticPulse PulseFor(HapticType type);

    // The latest requests, oldest first; TotalRequests counts every request since the last clear.
    const std::deque<HapticRequest>& Requests() const { return _requests; }
    uint64_t TotalRequests() const { return _total; }
    void ClearRequests();

    // Replaces the time source of the record (default: seconds since this object was made).
    void SetClock(std::function<double()> clock);

    // Appends each request as a JSON line (t, type, played); empty path closes. False when it cannot open.
    bool SetLogFile(const std::string& path);

    // Whether a rumble device is open (looks for one outside headless mode).
    bool HasDevice();

private:
    struct Backend;
    std::unique_ptr<Backend> _backend;
    std::function<double()> _clock;
    std::deque<HapticRequest> _requests;
    uint64_t _total = 0;
    std::unique_ptr<std::ofstream> _log;
};

}  // namespace engine
