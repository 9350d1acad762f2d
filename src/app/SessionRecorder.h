#pragma once
// A session's recording: what makes a run play again exactly (--replay DIR), written while the run goes
// so that a crash leaves it whole, and the crash report that such a crash writes beside it.
//
// A recording is a folder under recordings/ beside the preferences file:
//   session.json   the options as given, the seed and entropy, the local clock at start, the content's
//                  hash, and once the run has ended its frame count and exit status
//   input.txt      every input event the frames took, as an input script (taps resolved to points)
//   frames.txt     each frame's length and local-clock second, run-length coded ("0.0166666675 0 x120")
//   prefs.sqlite3  the preferences store as it was at start
//   crash.txt      after a fatal signal, an abort or an uncaught exception: what happened, the stack, the
//                  last log lines and the game's state
// The newest recordings are kept (--keep-recordings, 20 by default); saved ones (saved/) never go.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"

namespace engine {
class PrefsStore;
}

namespace dunmarrow {

struct RecordingStart {
    std::string Root;               // the folder beside the preferences file
    std::vector<std::string> Args;  // the command line as given, without the program name
    uint64_t Seed = 0;              // the shared generator's seed
    bool SeedGiven = false;         // --seed was given (generators of their own follow it then)
    uint64_t Entropy = 0;           // what unseeded generators start from
    std::string ClockStart;         // local time at start, "YYYY-MM-DD HH:MM:SS"
    std::string ContentDir;
    int Keep = 20;  // recordings kept, this one included
};

// What a replay needs of a recording.
struct Recording {
    std::string Folder;
    std::vector<std::string> Args;
    uint64_t Seed = 0;
    bool SeedGiven = false;
    uint64_t Entropy = 0;
    std::string ClockStart;
    std::string ContentHash;
    int Width = 0, Height = 0;        // the screen at start, when the recording noted one
    std::vector<float> FrameSec;      // each frame's length
    std::vector<int64_t> ClockSec;    // each frame's local-clock seconds since the start
    std::optional<long long> Frames;  // the frames the run took, once it ended normally
    std::optional<int> ExitStatus;
    bool Crashed = false;
};

class SessionRecorder {
public:
    // Starts a recording (and rotates the old ones out); null, with the reason, when the folder cannot be made.
    static std::unique_ptr<SessionRecorder> Begin(const RecordingStart& start, engine::PrefsStore& store,
                                                  std::string* error);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // One frame as the engine will take it: its start time, length, clock second and queued input.
    void RecordFrame(double timeSec, float dtSec, int64_t clockSec, const std::vector<engine::InputEvent>& events);
    // The screen the interface lays out in (the window's drawable; a phone's canvas differs from the
    // desktop's default), noted into session.json when it first comes or changes, for a replay to take.
    void NoteScreen(int width, int height);
    // The run ended on its own: its frame count and status.
    void Finish(long long frames, int exitStatus);
    // Copies the recording so far into saved/ (out of the rotation); the copy's folder, or empty on failure.
    std::string SaveCopy();
    const std::string& Folder() const { return _folder; }

    // Packs a folder's files into one ustar archive (paths under the folder's own name), the form in which
    // a browser hands a saved session to the developer: one download. False, with the reason, on failure.
    static bool PackTar(const std::string& folder, const std::string& tarPath, std::string* error);
    // Reads a recording folder; none, with the reason, when it is not one.
    static std::optional<Recording> Load(const std::string& folder, std::string* error);
    // A hash of every file under the content folder (paths and bytes), to tell a replay on other content.
    static std::string HashContent(const std::string& contentDir);
    // The newest crash report under `root` not yet told of, told once: its path, or empty.
    static std::string TakeUnreportedCrash(const std::string& root);

private:
    SessionRecorder() = default;
    void WriteSession(std::optional<long long> frames, std::optional<int> exitStatus);
    void FlushFrameRun();

    std::string _folder;
    RecordingStart _start;
    std::string _contentHash;
    int _width = 0, _height = 0;
    std::FILE* _input = nullptr;
    std::FILE* _frames = nullptr;
    uint32_t _runBits = 0;  // the pending run of identical frames: length bits, clock second, count
    int64_t _runClock = 0;
    long long _runCount = 0;
};

// A crash (fatal signal, abort, uncaught exception) writes `crash.txt` into the recording's folder, then
// dies as it would have. In the browser, where no signal reaches the program, an uncaught exception does
// (with the page's call stack), and the folder is copied to the page's storage at once. Installed once; the state line
// and the frame are updated every frame.
class CrashReporter {
public:
    static void Install(const std::string& folder);
    static void NoteFrame(long long frame, double timeSec);
};

}  // namespace dunmarrow
