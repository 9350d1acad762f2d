#pragma once
// The one switch between the recording (headless) and the real form of the device facilities.
//
// Headless is the default, so that a test or a tool that never thinks about it can neither rumble a
// controller nor open a browser; the windowed game calls SetHeadless(false) once at start-up. Haptics and
// UrlOpener read the switch on every request, so flipping it takes effect at once. Both forms record
// every request, so tests can assert on what was asked in either mode.
namespace engine {

class Device {
public:
    Device() = delete;

    // true: record requests only. false: also act on the real device (rumble, browser).
    static void SetHeadless(bool headless);
    static bool IsHeadless();
};

}  // namespace engine
