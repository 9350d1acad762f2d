/*
 * Keeps analytics reports in one process-wide sink, in memory and optionally in a log file. Both
 * game events build a report and pass it to Record, which stores it in memory first, so a failed
 * write loses nothing there. SetLogFile may be called at any time and affects later reports only.
 */
#include "services/MiravelWrapper.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/SdkCallRecorder.h"

namespace Quorlin::AppSDK::Services {

namespace {
struct Sink {
    std::vector<MiravelReport> reports;
    std::string path;
    std::ofstream file;
    bool failureReported = false;  // a broken file is reported once, not per report
};

Sink& State() {
    // Built on first use, so a report made during static initialisation already finds a working
    // sink.
    static Sink sink;
    return sink;
}

void Record(const MiravelReport& report) {
    Sink& s = State();
    // Room is made before adding: with 10000 reports kept, the oldest goes, the new one comes in,
    // and the count stays at 10000.
    if (s.reports.size() >= MiravelWrapper::MAX_KEPT_REPORTS) s.reports.erase(s.reports.begin());
    s.reports.push_back(report);
    if (!s.file.is_open()) return;
    s.file << MiravelWrapper::ToJsonLine(report) << '\n';
    // Flushed before the stream is tested, because a buffered write may show its error only when
    // it reaches the file.
    s.file.flush();
    if (s.file) return;
    // A full disk or a vanished folder: stop writing rather than fail on every report.
    if (!s.failureReported)
        engine::Log::Error("analytics log " + s.path + ": write failed; reports are kept in memory only from now on");
    s.failureReported = true;
    s.file.close();
}
}  // namespace

void MiravelWrapper::OnGameStarted(const std::string& levelString) {
    SdkCallRecorder::Note("MiravelWrapper.OnGameStarted", {{"levelString", levelString}});
    Record({MiravelReport::GAME_STARTED, levelString, std::nullopt, std::nullopt});
}

void MiravelWrapper::OnGameFinished(bool levelComplete, int score, const std::string& levelString) {
    SdkCallRecorder::Note("MiravelWrapper.OnGameFinished",
                          {{"levelComplete", levelComplete}, {"score", score}, {"levelString", levelString}});
    Record({MiravelReport::GAME_FINISHED, levelString, levelComplete, static_cast<double>(score)});
}

bool MiravelWrapper::SetLogFile(const std::string& path) {
    Sink& s = State();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    // A new path gets its own error message, even if the previous file had already failed.
    s.failureReported = false;
    if (path.empty()) return false;
    s.file.open(path, std::ios::out | std::ios::app);
    if (s.file.is_open()) return true;
    engine::Log::Error("analytics log " + path + ": cannot be opened for appending; reports are kept in memory only");
    s.failureReported = true;
    return false;
}

const std::string& MiravelWrapper::LogFile() { return State().path; }

// This is the live list, so a later report or ClearReports can invalidate iterators and element
// references taken from it.
const std::vector<MiravelReport>& MiravelWrapper::Reports() { return State().reports; }

void MiravelWrapper::ClearReports() { State().reports.clear(); }

std::string MiravelWrapper::ToJsonLine(const MiravelReport& report) {
    // ordered_json keeps the documented member order, which readers of the file rely on when eyeballing.
    nlohmann::ordered_json line;
    line["event"] = report.Event;
    line["level"] = report.Level;
    // Members without a value are left out rather than written as null, so a started report has
    // only "event" and "level".
    if (report.LevelComplete) line["level_complete"] = *report.LevelComplete;
    if (report.Score) line["score"] = *report.Score;
    return line.dump();
}

}  // namespace Quorlin::AppSDK::Services
