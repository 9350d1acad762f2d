#pragma once
// A local wall-clock date and time, to the second, as the daily reward keeps it. Stored as the fixed,
// culture-independent text "YYYY-MM-DD HH:MM:SS" so that a change of the device's language can never
// make a stored value unreadable. Arithmetic is on the wall clock (a day is 86400 s of local time).
#include <cstdint>
#include <optional>
#include <string>

namespace Quorlin::Casual::SDK {

struct LocalDateTime {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;

    // 0001-01-01 00:00:00: the value of a reward never claimed (it is due at once).
    static LocalDateTime Earliest() { return {}; }
    // The machine's local time now.
    static LocalDateTime Now();
    // From now on Now() reads `start` plus the real time elapsed since this call (the --now option).
    static void SetClockStart(const LocalDateTime& start);
    static void ClearClockStart();
    // The whole seconds of real time since the clock start (0 without one).
    static int64_t ElapsedSinceStart();
    // Pins the seconds Now() adds to the clock start: the run loop reads the clock once a frame, so that a
    // recorded session's replay reads the same times; nullopt follows the real time again.
    static void SetElapsedOverride(std::optional<int64_t> seconds);
    // Seconds since 0001-01-01 00:00:00 and back.
    int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(int64_t seconds);
    LocalDateTime AddSeconds(int64_t seconds) const { return FromSeconds(ToSeconds() + seconds); }

    std::string ToText() const;
    // Exactly the ToText form with valid ranges; none otherwise.
    static std::optional<LocalDateTime> Parse(const std::string& text);

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend auto operator<=>(const LocalDateTime& a, const LocalDateTime& b) { return a.ToSeconds() <=> b.ToSeconds(); }
};

}  // namespace Quorlin::Casual::SDK
