/*
 * Turns a requested haptic type into a fixed rumble and records the request whether or not it
 * played. Pulse asks the Backend to play only outside headless mode; the Backend starts SDL on
 * first use, keeps one open device between pulses, and searches again when it has none. The record
 * is a bounded queue beside a running total, with an optional log file written line by line.
 */
#include "engine/device/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

#include "engine/device/Device.h"
#include "engine/device/DeviceLog.h"

namespace engine {
namespace {

constexpr uint32_t RESCAN_INTERVAL_MS = 1000;

}  // namespace

// The SDL side: owns the subsystems it started and the device it opened.
struct Haptics::Backend {
    bool Started = false;      // SDL game-controller and haptic subsystems are ours to quit
    bool StartFailed = false;  // SDL refused once; do not ask again every pulse
    // Meaningful only once Scanned is true.
    uint32_t LastScanMs = 0;
    bool Scanned = false;
    SDL_GameController* Controller = nullptr;
    SDL_Haptic* Haptic = nullptr;

    ~Backend() {
        // Devices are closed before their subsystems quit, since SDL handles must not be used
        // after that.
        Close();
        if (Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    }

    void Close() {
        if (Haptic) SDL_HapticClose(Haptic);
        if (Controller) SDL_GameControllerClose(Controller);
        Haptic = nullptr;
        Controller = nullptr;
    }

    bool Start() {
        if (Started) return true;
        if (StartFailed) return false;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
            device::Log(device::LOG_WARNING, std::string("haptics unavailable: ") + SDL_GetError());
            StartFailed = true;
            return false;
        }
        Started = true;
        return true;
    }

    // A device that was unplugged is dropped so that the next scan can find its replacement.
    void DropDetached() {
        if (Controller && !SDL_GameControllerGetAttached(Controller)) Close();
        if (Haptic && SDL_HapticOpened(SDL_HapticIndex(Haptic)) == 0) Close();
    }

    bool Find() {
        DropDetached();
        if (Controller || Haptic) return true;
        const uint32_t now = SDL_GetTicks();
        // Unsigned subtraction survives the wrap of the millisecond counter: from 4294967000 to
        // 200 it gives 496, still inside the interval. Scanned lets the first search through even
        // when the counter is below 1000.
        if (Scanned && now - LastScanMs < RESCAN_INTERVAL_MS) return false;
        Scanned = true;
        LastScanMs = now;
        SDL_GameControllerUpdate();
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            // A pad that opens but cannot rumble is closed again and the search moves on, so
            // Controller only ever holds one that can.
            if (pad && SDL_GameControllerHasRumble(pad)) {
                Controller = pad;
                return true;
            }
            if (pad) SDL_GameControllerClose(pad);
        }
        for (int i = 0; i < SDL_NumHaptics(); ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (haptic && SDL_HapticRumbleInit(haptic) == 0) {
                Haptic = haptic;
                return true;
            }
            if (haptic) SDL_HapticClose(haptic);
        }
        return false;
    }

    bool Play(const HapticPulse& pulse) {
        // Start must come before Find, which calls into SDL. Once Find succeeds, one of the two
        // handles is set, so Haptic is valid below when Controller is null.
        if (!Start() || !Find()) return false;
        if (Controller) {
            return SDL_GameControllerRumble(Controller, pulse.LowFrequency, pulse.HighFrequency, pulse.DurationMs) == 0;
        }
        // Simple haptic rumble takes one strength from 0 to 1, so the stronger motor value
        // decides: Success has 0x7000, or 28672 / 65535, about 0.44.
        const float strength = static_cast<float>(std::max(pulse.LowFrequency, pulse.HighFrequency)) / 65535.0f;
        return SDL_HapticRumblePlay(Haptic, strength, pulse.DurationMs) == 0;
    }
};

const char* HapticTypeName(HapticType type) {
    switch (type) {
        case HapticType::Selection: return "selection";
        case HapticType::Success: return "success";
        case HapticType::Warning: return "warning";
        case HapticType::Failure: return "failure";
        case HapticType::LightImpact: return "light impact";
        case HapticType::MediumImpact: return "medium impact";
        case HapticType::HeavyImpact: return "heavy impact";
        case HapticType::None: return "none";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

HapticPulse Haptics::PulseFor(HapticType type) {
    // A tick for selection, growing thumps for impacts, and longer, stronger buzzes for the outcomes,
    // so that the types stay distinguishable by feel on a two-motor pad.
    switch (type) {
        case HapticType::Selection: return {0x0000, 0x3000, 15};
        case HapticType::Success: return {0x3000, 0x7000, 60};
        case HapticType::Warning: return {0x6000, 0x6000, 90};
        case HapticType::Failure: return {0x9000, 0x9000, 150};
        case HapticType::LightImpact: return {0x2000, 0x4000, 20};
        case HapticType::MediumImpact: return {0x5000, 0x8000, 35};
        case HapticType::HeavyImpact: return {0xC000, 0xC000, 55};
        case HapticType::None: break;
    }
    return {};
}

Haptics::Haptics() : _backend(std::make_unique<Backend>()) {
    // A steady clock keeps request times from jumping when the system time is changed.
    const auto start = std::chrono::steady_clock::now();
    _clock = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
}

// Defined here, where Backend is complete, because unique_ptr needs the full type to delete it.
Haptics::~Haptics() = default;

Haptics& Haptics::Shared() {
    static Haptics shared;
    return shared;
}

bool Haptics::SetLogFile(const std::string& path) {
    // The old log closes first, so a failed open leaves logging off rather than continuing in the
    // previous file.
    _log.reset();
    if (path.empty()) return true;
    _log = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!_log->is_open()) _log.reset();
    return _log != nullptr;
}

void Haptics::Pulse(HapticType type) {
    HapticRequest request;
    request.Type = type;
    request.Time = _clock();
    // Short-circuiting keeps None and headless requests away from the backend, so neither starts
    // SDL; Played then stays false.
    if (type != HapticType::None && !Device::IsHeadless()) request.Played = _backend->Play(PulseFor(type));
    if (_log) {
        char line[128];
        std::snprintf(line, sizeof line, "{\"t\":%.4f,\"type\":\"%s\",\"played\":%s}\n", request.Time,
                      HapticTypeName(type), request.Played ? "true" : "false");
        *_log << line;
        // Flushing each line lets a reader see requests while the game is still running.
        _log->flush();
    }
    _requests.push_back(request);
    // One entry is added per call, so removing one restores the limit. The total keeps counting:
    // after 5000 pulses, 4096 are held and the total is 5000.
    if (_requests.size() > MAX_RECORDED) _requests.pop_front();
    ++_total;
}

void Haptics::ClearRequests() {
    _requests.clear();
    _total = 0;
}

void Haptics::SetClock(std::function<double()> clock) {
    // An empty function is ignored, because Pulse calls the clock without checking it.
    if (clock) _clock = std::move(clock);
}

bool Haptics::HasDevice() {
    // Headless mode reports only a device opened earlier and neither starts SDL nor searches.
    if (Device::IsHeadless()) return _backend->Controller || _backend->Haptic;
    return _backend->Start() && _backend->Find();
}

}  // namespace engine
