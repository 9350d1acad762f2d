#pragma once
// The wrapper of the publisher's prototype-testing SDK: the one analytics wrapper that forwards in this
// build. Its SDK is a local sink: every report is kept in memory (newest MAX_KEPT_REPORTS) and, when a
// log file is set, appended to it as one JSON object per line, flushed per line:
//   {"event":"game_started","level":"Level 3"}
//   {"event":"game_finished","level":"Level 3","level_complete":true,"score":12.0}
#include <string>
#include <vector>

#include "services/MiravelReport.h"

namespace Quorlin::AppSDK::Services {

class MiravelWrapper {
public:
    MiravelWrapper() = delete;

    static constexpr size_t MAX_KEPT_REPORTS = 10000;  // a long autoplay run must not grow without end

    static void OnGameStarted(const std::string& levelString);
    // Game finished with no extra properties.
    static void OnGameFinished(bool levelComplete, int score, const std::string& levelString);

    // Appends to `path` from now on (empty closes the file). A file that cannot be opened, or a write
    // that fails, is reported once in the log; the in-memory sink goes on either way. Returns whether
    // the file is open.
    static bool SetLogFile(const std::string& path);
    static const std::string& LogFile();

    // The in-memory sink, oldest first.
    static const std::vector<MiravelReport>& Reports();
    static void ClearReports();

    // The JSON line written for a report (without the newline).
    static std::string ToJsonLine(const MiravelReport& report);
};

}  // namespace Quorlin::AppSDK::Services
