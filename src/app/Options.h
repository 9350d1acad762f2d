#pragma once
// Command-line options of the dunmarrow executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dunmarrow {

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool autoplay = false;
    bool checkContent = false;
    bool devAds = false;
    bool dev = false;        // the developer panel and tools
    std::string contentDir;  // empty: the installed/source content folder
    std::string prefsPath;   // empty: the user's data folder
    std::string lang;        // overrides the device language
    std::optional<unsigned long long> seed;
    float dtSec = 1.0f / 60.0f;  // fixed frame length of headless runs
    bool dtGiven = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string inputScript;
    std::string screenshot;
    double screenshotAtSec = 1.0;
    std::vector<double> layoutCheckAtSec;  // game times at which to run the layout check
    std::string analyticsLog;
    std::string audioLog;    // JSON lines of the sounds played
    std::string hapticsLog;  // JSON lines of the haptic pulses asked for
    std::string logFile;
    std::string now;  // local clock override "YYYY-MM-DD HH:MM:SS"
    int width = 540;
    int height = 960;
    std::string replayDir;                  // play this session recording back
    bool watch = false;                     // reload changed content files while the game runs
    int keepRecordings = 20;                // 0: no recording
    std::optional<double> debugCrashAtSec;  // crash on purpose at this game time (tests of the crash report)
    std::vector<float> frameSec;            // a replay's frame lengths, one per frame
    std::vector<int64_t> clockSec;          // a replay's local-clock seconds, one per frame
    std::vector<std::string> args;          // the command line as given (a recording keeps it)
};

// Parses argv. Returns false with a message naming the offending option on any unknown or malformed
// option; main() then prints the message and the usage text and exits with status 2.
bool ParseOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);
std::string UsageText();

}  // namespace dunmarrow
