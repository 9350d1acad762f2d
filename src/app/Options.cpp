/*
 * Turns the command line into an AppOptions and holds the help text. Parsing is driven by two
 * tables built over the caller's struct: one maps a switch to the bool it sets, the other maps an
 * option to a handler that checks its value and stores it. The loop splits an argument at '=',
 * looks the name up in the first table and then in the second, and takes the next argument as the
 * value if none came with the name. Values are stored as they are met, so a failure part way
 * leaves the earlier ones in the struct, and a repeated option replaces its earlier value unless
 * its handler appends.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>

namespace dunmarrow {
namespace {

// Accepts the text only if strtod uses all of it: "1.5" leaves end on the closing zero, "1.5s"
// leaves it on the s. Empty text is refused first because end would stand on that zero without a
// number having been read. out may be written even when the result is false.
bool ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// from_chars takes neither leading blanks nor a plus sign and reports a value beyond long long as
// an error, so " 5", "+5" and too large a number are refused, as is "5x", where p stops short of
// the end.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

// Line breaks and indentation inside the raw string are printed as they stand. The defaults it
// gives for frame length, screenshot time, window size and recordings kept repeat the initial
// values in AppOptions, so change both together.
std::string UsageText() {
    return R"(usage: dunmarrow [options]
  --headless            run without a window, GL context or audio device
  --content DIR         read content from DIR instead of the built-in content folder
  --prefs FILE          preferences database (default: $XDG_DATA_HOME/dunmarrow/prefs.sqlite3)
  --lang NAME           override the device language (e.g. english, ukrainian)
  --seed N              seed the random generator
  --dt S                fixed frame length in seconds for headless runs (default 0.016667)
  --frames N            stop after N frames
  --seconds S           stop after S seconds of game time
  --input FILE          play a script of pointer and key events (see README)
  --autoplay            let the built-in player play
  --screenshot FILE     write a PNG of the window at --screenshot-at seconds (needs a window)
  --screenshot-at S     game time of the screenshot (default 1)
  --layout-check-at S   at game time S list the visible interface rectangles and any overlaps the
                        layout does not declare; overlaps make the run exit with status 1 (repeatable)
  --analytics-log FILE  append analytics reports as JSON lines
  --audio-log FILE      append each sound played as a JSON line (t, source, clip, event)
  --haptics-log FILE    append each haptic pulse asked for as a JSON line (t, type, played)
  --log FILE            append the log to FILE
  --now DATETIME        the local clock at start, "YYYY-MM-DD HH:MM:SS"
  --size WxH            window size in pixels (default 540x960)
  --dev-ads             development ad provider: ads are ready and shown as development ad screens
  --dev                 developer tools: the DEV button (or F2) opens a panel that sets the cohort or
                        level for the next launch, shows frame times and saves transparent screenshots
                        (under Screenshots/ beside the preferences file)
  --watch               reload a level, template or material file changed under the content folder and
                        build the running level again; a file that fails its check is shown, not used
  --replay DIR          play a session recording back (see README); with --headless, without a window
  --keep-recordings N   session recordings kept beside the preferences file (default 20; 0 records none)
  --check-content       validate settings, templates and localization tables, then exit
  --help                show this text
)";
}

bool ParseOptions(int argc, const char* const* argv, AppOptions& o, std::string& error) {
    using Handler = std::function<bool(const std::string&)>;
    // These pointers and the handlers below refer to the caller's struct and to locals, so both
    // tables must not outlive this call.
    std::map<std::string, bool*> flags = {
        {"--headless", &o.headless}, {"--help", &o.help},
        {"--autoplay", &o.autoplay}, {"--check-content", &o.checkContent},
        {"--dev-ads", &o.devAds},    {"--dev", &o.dev},
        {"--watch", &o.watch},
    };
    std::string reason;  // why a handler refused its value, when more can be said than "invalid"
    // A handler returns false to refuse its value, and the loop then builds the message, adding
    // reason if the handler set one. The parse ends there, so reason never carries over to another
    // option.
    std::map<std::string, Handler> values = {
        {"--content",
         [&](const std::string& v) {
             // Stored before the check, as in several handlers below, so a refused value can
             // remain in the struct. The empty test catches --content= with nothing after the
             // sign.
             o.contentDir = v;
             return !v.empty();
         }},
        {"--prefs",
         [&](const std::string& v) {
             // A path is a path: SQLite would read "file:...?nolock=1" as a URI with options of its own.
             if (v.rfind("file:", 0) == 0) {
                 reason = "a file path, not an SQLite URI";
                 return false;
             }
             o.prefsPath = v;
             return !v.empty();
         }},
        {"--lang",
         [&](const std::string& v) {
             o.lang = v;
             return !v.empty();
         }},
        {"--seed",
         [&](const std::string& v) {
             long long n;
             // The short circuit means n is read only after a successful parse, so it needs no
             // initial value. The signed type limits a seed to 0 through 2^63 - 1.
             if (!ParseInt(v, n) || n < 0) return false;
             o.seed = static_cast<unsigned long long>(n);
             return true;
         }},
        {"--dt",
         [&](const std::string& v) {
             double d;
             if (!ParseDouble(v, d) || d <= 0 || d > 1) return false;
             o.dtSec = static_cast<float>(d);
             // Tells an explicit --dt from the default already in dtSec, which the value alone
             // could not, since the same length may be passed.
             o.dtGiven = true;
             return true;
         }},
        {"--frames",
         [&](const std::string& v) {
             long long n;
             if (!ParseInt(v, n) || n < 0) return false;
             // 0 is stored as a value of its own, distinct from the empty optional that means the
             // option was not given.
             o.frames = n;
             return true;
         }},
        {"--seconds",
         [&](const std::string& v) {
             double d;
             if (!ParseDouble(v, d) || d < 0) return false;
             o.seconds = d;
             return true;
         }},
        {"--input",
         [&](const std::string& v) {
             std::error_code ec;
             // With an error code the test does not throw. A path that cannot be examined counts
             // as no folder and is stored, so a missing script is not noticed here.
             if (std::filesystem::is_directory(v, ec)) {
                 reason = "a folder, not an input script";
                 return false;
             }
             o.inputScript = v;
             return !v.empty();
         }},
        {"--screenshot",
         [&](const std::string& v) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--screenshot-at",
         [&](const std::string& v) { return ParseDouble(v, o.screenshotAtSec) && o.screenshotAtSec >= 0; }},
        {"--layout-check-at",
         [&](const std::string& v) {
             double at = 0;
             if (!ParseDouble(v, at) || at < 0) return false;
             o.layoutCheckAtSec.push_back(at);
             return true;
         }},
        {"--analytics-log",
         [&](const std::string& v) {
             o.analyticsLog = v;
             return !v.empty();
         }},
        {"--audio-log",
         [&](const std::string& v) {
             o.audioLog = v;
             return !v.empty();
         }},
        {"--haptics-log",
         [&](const std::string& v) {
             o.hapticsLog = v;
             return !v.empty();
         }},
        {"--log",
         [&](const std::string& v) {
             o.logFile = v;
             return !v.empty();
         }},
        {"--now",
         [&](const std::string& v) {
             // regex_match needs the whole text to fit, so a trailing time zone or fraction is
             // refused. It looks at digits and separators, not at whether the date exists.
             static const std::regex form(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})");
             o.now = v;
             return std::regex_match(v, form);
         }},
        {"--replay",
         [&](const std::string& v) {
             o.replayDir = v;
             return !v.empty();
         }},
        {"--keep-recordings",
         [&](const std::string& v) {
             long long n;
             // The upper bound also keeps the cast to int below within range.
             if (!ParseInt(v, n) || n < 0 || n > 100000) return false;
             o.keepRecordings = static_cast<int>(n);
             return true;
         }},
        // Not in the usage text: a crash on purpose at a game time, to test the crash report and replay.
        {"--debug-crash-at",
         [&](const std::string& v) {
             double at = 0;
             if (!ParseDouble(v, at) || at < 0) return false;
             o.debugCrashAtSec = at;
             return true;
         }},
        {"--size",
         [&](const std::string& v) {
             // The first x splits the text: "540x960" gives 540 and 960, while "1x2x3" leaves
             // "2x3" for the height, which ParseInt refuses. The npos test must come first,
             // because the substr calls rely on x being a real position.
             auto x = v.find('x');
             long long w, h;
             if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h)) return false;
             // Both sides are checked before either is stored, so a refused size leaves width and
             // height as they were.
             if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return true;
         }},
    };
    // Leaves out the program name and keeps the words as given, with --name=value in one piece.
    // argc must be at least 1, or the range would run backwards.
    o.args.assign(argv + 1, argv + argc);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Only an argument starting with -- is split, and only at its first '=': --log=a=b.txt
        // gives --log and a=b.txt.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (auto f = flags.find(arg); f != flags.end()) {
            // A switch can only be turned on, so --dev=0 is an error and not a way to turn it off.
            if (inlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            *f->second = true;
            continue;
        }
        auto h = values.find(arg);
        if (h == values.end()) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like: --seed -1 hands -1 to the
            // handler, which refuses it, and --log --dev names a log file. Moving i on keeps the
            // loop from reading the value as an option.
            value = argv[++i];
        }
        if (!h->second(value)) {
            error = "invalid value '" + value + "' for option " + arg + (reason.empty() ? "" : ": " + reason);
            return false;
        }
    }
    return true;
}

}  // namespace dunmarrow
