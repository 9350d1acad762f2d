/*
 * Converts between calendar fields and a count of seconds since year 1, and supplies the current
 * time. Arithmetic and ordering go through that count: ToSeconds turns the date into days and adds
 * the time of day, and FromSeconds undoes it. Now() reads the machine's local time unless a clock
 * start is set; then it adds elapsed or pinned seconds to that start.
 */
#include "frame/LocalDateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <utility>

namespace Quorlin::Casual::SDK {

namespace {
constexpr int64_t SECONDS_PER_DAY = 86400;

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes day 306 of
    // year 1969: era 4, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Rounds towards minus infinity, so yoe stays in 0..399 for negative years too.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 to 9 are March to December, while 10 and 11 are January and
    // February of the next calendar year, hence the extra 1 below.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (m <= 2));
}

// Day number of 0001-01-01, which is -719162; subtracting it makes that date day 0.
const int64_t EPOCH_OFFSET_DAYS = DaysFromCivil(1, 1, 1);

int DaysInMonth(int y, int m) {
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : DAYS[m - 1];
}
}  // namespace

namespace {
std::optional<std::pair<int64_t, std::chrono::steady_clock::time_point>> g_clockStart;
std::optional<int64_t> g_elapsedOverride;
}  // namespace

void LocalDateTime::SetClockStart(const LocalDateTime& start) {
    g_clockStart = std::make_pair(start.ToSeconds(), std::chrono::steady_clock::now());
}

void LocalDateTime::ClearClockStart() {
    g_clockStart.reset();
    // Dropped too, so that a later clock start counts real time.
    g_elapsedOverride.reset();
}

int64_t LocalDateTime::ElapsedSinceStart() {
    if (!g_clockStart) return 0;
    // The steady clock does not follow changes to the system's time, and the cast drops the
    // fraction of a second.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - g_clockStart->second)
        .count();
}

void LocalDateTime::SetElapsedOverride(std::optional<int64_t> seconds) { g_elapsedOverride = seconds; }

LocalDateTime LocalDateTime::Now() {
    // The override counts only with a clock start: a start of 12:00:00 with 5 pinned seconds reads
    // 12:00:05.
    if (g_clockStart)
        return FromSeconds(g_clockStart->first + (g_elapsedOverride ? *g_elapsedOverride : ElapsedSinceStart()));
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t LocalDateTime::ToSeconds() const {
    int64_t days = DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) - EPOCH_OFFSET_DAYS;
    return days * SECONDS_PER_DAY + Hour * 3600 + Minute * 60 + Second;
}

LocalDateTime LocalDateTime::FromSeconds(int64_t seconds) {
    if (seconds < 0) seconds = 0;  // nothing before the earliest representable value
    LocalDateTime out;
    int64_t days = seconds / SECONDS_PER_DAY;
    int64_t rest = seconds % SECONDS_PER_DAY;
    CivilFromDays(days + EPOCH_OFFSET_DAYS, out.Year, out.Month, out.Day);
    out.Hour = static_cast<int>(rest / 3600);
    out.Minute = static_cast<int>(rest % 3600 / 60);
    out.Second = static_cast<int>(rest % 60);
    return out;
}

std::string LocalDateTime::ToText() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", Year, Month, Day, Hour, Minute, Second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::Parse(const std::string& text) {
    // Fixed width: "YYYY-MM-DD HH:MM:SS" is 19 characters, digits everywhere but the separators.
    static const char PATTERN[] = "0000-00-00 00:00:00";
    if (text.size() != sizeof(PATTERN) - 1) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // Once this loop has passed, num can subtract '0' without checks and no value can be
        // negative.
        if (PATTERN[i] == '0' ? !digit : text[i] != PATTERN[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int v = 0;
        for (size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    LocalDateTime out{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    if (out.Year < 1 || out.Month < 1 || out.Month > 12) return std::nullopt;
    // The month is already known to be 1 to 12, which DaysInMonth needs for its table index.
    // 2024-02-29 passes, 2023-02-29 does not.
    if (out.Day < 1 || out.Day > DaysInMonth(out.Year, out.Month)) return std::nullopt;
    if (out.Hour > 23 || out.Minute > 59 || out.Second > 59) return std::nullopt;
    return out;
}

}  // namespace Quorlin::Casual::SDK
