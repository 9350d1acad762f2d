/*
 * Records a running session into a folder of its own so that it can be replayed, and writes a
 * report when the program crashes. Begin makes the folder, copies the preferences and opens two
 * text files; RecordFrame then adds input events to one and runs of equal frames to the other, and
 * Load reads such a folder back. The crash part works from fixed global buffers filled during
 * normal running, so that little has to be prepared once a signal arrives. Both parts share
 * g_framesFd and g_pendingRun, through which a crash still completes the list of frames.
 * CrashReporter::Install must be given a recording's folder for Load and TakeUnreportedCrash to
 * find the report there.
 */
#include "app/SessionRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/PrefsStore.h"

#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/wait.h>
#endif

namespace dunmarrow {

namespace fs = std::filesystem;
using engine::InputEventType;

namespace {

// A subfolder of the recordings' root that Rotate passes over, so the copies SaveCopy makes
// outlive the recordings they came from.
constexpr const char* SAVED = "saved";
// Its presence in a folder is what marks a recording as crashed, in Load as well as in
// TakeUnreportedCrash.
constexpr const char* CRASH_FILE = "crash.txt";
// Only the presence of this marker counts, not its text.
constexpr const char* CRASH_TOLD = "crash-told";

// Positions and lengths as the shortest text that reads back to the same float.
std::string Exact(float v) {
    char buf[32];
    // Nine significant digits are enough for a finite float to read back exactly, so the loop may
    // simply run out. 0.5 leaves at six digits as "0.5"; 1/60 fails at six and seven and leaves at
    // eight as 0.016666668.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, double(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

std::string ExactTime(double t) {
    char buf[40];
    // The same search for a double, where 17 digits suffice. A time such as 2.5 stays short
    // because %g drops trailing zeros.
    for (int digits = 9; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, t);
        if (std::strtod(buf, nullptr) == t) break;
    }
    return buf;
}

// Escapes exactly the two characters the script parser accepts after a backslash, so a"b is
// written as "a\"b" and reads back unchanged.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// One queued event as an input script line; none for what a script cannot say (a quit ends the run,
// which the frame count already tells).
std::optional<std::string> ScriptLine(double t, const engine::InputEvent& e) {
    const std::string at = ExactTime(t) + " ";
    const std::string xy = Exact(e.position.x) + " " + Exact(e.position.y);
    switch (e.type) {
        case InputEventType::PointerDown: return at + "down " + xy;
        case InputEventType::PointerMove: return at + "move " + xy;
        case InputEventType::PointerUp: return at + "up " + xy;
        case InputEventType::KeyDown: return at + "keydown " + e.key;
        case InputEventType::KeyUp: return at + "keyup " + e.key;
        // Typed text is quoted because it may hold blanks or a '#', which the script parser would
        // otherwise split or cut.
        case InputEventType::Text: return at + "text " + Quoted(e.key);
        case InputEventType::Quit: return std::nullopt;
    }
    return std::nullopt;
}

// The fields run from year to second at fixed widths, so sorting names as text sorts them by local
// time. Rotate and TakeUnreportedCrash rely on that.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H_%M_%S", &local);
    return buf;
}

// Keeps the newest `keep` recordings (by name, which starts with the time), the current one among them.
void Rotate(const fs::path& root, const fs::path& current, int keep) {
    std::vector<fs::path> all;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory() && entry.path().filename() != SAVED) all.push_back(entry.path());
    std::sort(all.begin(), all.end());
    // At least one folder is kept whatever keep says. With five folders and keep = 3 the excess is
    // 2, and the two oldest go.
    int excess = int(all.size()) - std::max(keep, 1);
    for (const fs::path& p : all) {
        if (excess <= 0) break;
        // Skipped without being counted, so if the clock was set back and the current folder sorts
        // early, the next one goes in its place.
        if (p == current) continue;
        fs::remove_all(p, ec);
        --excess;
    }
}

// ---- crash reporting: everything the handler touches is ready before it runs ----

char g_crashPath[4096];
#ifndef __EMSCRIPTEN__
char g_exePath[4096];
// Load address of the program. Subtracting it turns a run-time address into the one addr2line
// looks up in the executable.
uintptr_t g_exeBase = 0;
// Filled by OnTerminate just before it aborts, so the SIGABRT report can name the exception.
char g_exception[1024];
#endif
char g_frameLine[128];
// Descriptor of the current recording's frames.txt, or -1 without one. The recorder owns the file;
// crash code only borrows it.
int g_framesFd = -1;
// The run of equal frames not yet in frames.txt, already formatted so that it can be written as it
// stands; empty when nothing is pending.
char g_pendingRun[128];
constexpr int LOG_LINES = 40;
char g_logRing[LOG_LINES][256];
// The slot to be overwritten next, which holds the oldest line once the ring is full. Slots not
// yet used are empty strings.
int g_logNext = 0;
// The latest level and state messages are kept apart from the ring, which may have dropped them
// long before a crash.
char g_level[256];
char g_state[256];
bool g_installed = false;
#ifndef __EMSCRIPTEN__
struct sigaction g_previous[NSIG];  // what handled each signal before (a sanitizer's report, or the default)
#endif

// Cuts the text to fit and ends it with a line break and a zero, for which two bytes are held
// back: a 256-byte slot takes up to 254 characters. size must be at least 2, or size - 2 wraps
// round.
void CopyCut(char* to, size_t size, const std::string& text) {
    const size_t n = std::min(size - 2, text.size());
    std::memcpy(to, text.data(), n);
    to[n] = '\n';
    to[n + 1] = '\0';
}

void NoteLog(const engine::LogEntry& entry) {
    static const char* LEVELS[] = {"info", "warning", "error", "exception"};
    // The & 3 keeps the index within the four names whatever value the level has.
    const std::string line = std::string("[") + LEVELS[int(entry.level) & 3] + "] " + entry.text;
    CopyCut(g_logRing[g_logNext], sizeof g_logRing[0], line);
    g_logNext = (g_logNext + 1) % LOG_LINES;
    // These prefixes depend on the exact wording of the logged messages; a message worded
    // otherwise leaves the buffer as it was.
    if (entry.text.rfind("Level index:", 0) == 0) CopyCut(g_level, sizeof g_level, entry.text);
    if (entry.text.rfind("Game state ->", 0) == 0) CopyCut(g_state, sizeof g_state, entry.text);
}

#ifndef __EMSCRIPTEN__
void Put(int fd, const char* text) {
    size_t left = std::strlen(text);
    while (left > 0) {
        // write may take only part of the text, so the loop goes on from where it stopped. An
        // error drops the rest.
        ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= size_t(n);
    }
}

int FindExe(dl_phdr_info* info, size_t, void*) {
    g_exeBase = info->dlpi_addr;  // the first object is the program itself
    // Nonzero ends dl_iterate_phdr after this first object, before a shared library could replace
    // the address.
    return 1;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGABRT: return "SIGABRT (abort)";
        case SIGFPE: return "SIGFPE (arithmetic fault)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGBUS: return "SIGBUS (bus error)";
        default: return "a fatal signal";
    }
}

// Writes the report, then gives the signal to whatever handled it before Install. If the report
// cannot be opened, the signal is still passed on.
void OnFatal(int sig) {
    // The recording's frames first: the last run of identical frames is only in memory.
    if (g_framesFd >= 0 && g_pendingRun[0]) Put(g_framesFd, g_pendingRun);
    int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        Put(fd, "Dunmarrow crashed: ");
        Put(fd, SignalName(sig));
        Put(fd, "\n");
        if (g_exception[0]) {
            Put(fd, "uncaught exception: ");
            Put(fd, g_exception);
            Put(fd, "\n");
        }
        Put(fd, g_frameLine);
        Put(fd, "\ngame state:\n  ");
        Put(fd, g_level[0] ? g_level : "(no level yet)\n");
        Put(fd, "  ");
        Put(fd, g_state[0] ? g_state : "(no game state yet)\n");
        Put(fd, "\nstack (innermost first):\n");
        void* frames[64];
        const int n = backtrace(frames, 64);
        // Symbolised by addr2line in a child process (file:line where the build keeps line tables); the
        // raw frames follow whatever it manages.
        char addrs[64][24];
        // Six entries are filled here and the addresses follow from index 6. The array has room
        // for all 64 of them and for the closing null that execvp needs.
        const char* argv[64 + 8] = {"addr2line", "-f", "-C", "-p", "-e", g_exePath};
        int argc = 6;
        for (int i = 0; i < n && argc < 64 + 7; ++i) {
            // A return address points just past its call, so one is taken off for the frames after
            // the first to land inside the calling line. With base 0x1000, a return address of
            // 0x1500 gives 0x4ff.
            uintptr_t a = reinterpret_cast<uintptr_t>(frames[i]) - g_exeBase - (i > 0 ? 1 : 0);
            std::snprintf(addrs[i], sizeof addrs[i], "0x%" PRIxPTR, a);
            argv[argc++] = addrs[i];
        }
        argv[argc] = nullptr;
        pid_t child = fork();
        if (child == 0) {
            // addr2line's output goes straight into the report. Parent and child share the file
            // offset after fork, so what the parent writes later lands behind it.
            dup2(fd, 1);
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 2);
            execvp("addr2line", const_cast<char* const*>(argv));
            // Reached only if execvp failed. _exit ends the child without running the exit
            // handlers it inherited from the game.
            _exit(127);
        }
        int status = 0;
        // Waiting keeps the raw frames below from mixing with the child's output.
        if (child > 0) waitpid(child, &status, 0);
        Put(fd, "\nraw frames:\n");
        backtrace_symbols_fd(frames, n, fd);
        Put(fd, "\nlast log lines:\n");
        for (int i = 0; i < LOG_LINES; ++i) {
            // Starting at g_logNext gives the oldest line first: with the next slot at 5 the order
            // is 5 to 39, then 0 to 4.
            const char* line = g_logRing[(g_logNext + i) % LOG_LINES];
            if (line[0]) Put(fd, line);
        }
        ::close(fd);
    }
    // Then as before: a sanitizer's own report, or the default death (a core dump where enabled).
    sigaction(sig, &g_previous[sig], nullptr);
    std::raise(sig);
}

// Rethrowing is how the handler gets at the exception's type and message. abort then raises
// SIGABRT, and OnFatal puts the message into the report. With no current exception, g_exception
// stays empty.
void OnTerminate() {
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::snprintf(g_exception, sizeof g_exception, "%s", ex.what());
        } catch (...) {
            std::snprintf(g_exception, sizeof g_exception, "(not a std::exception)");
        }
    }
    std::abort();
}
#else
// No signal handler runs in the browser; an uncaught exception is the crash a page sees before it stops.
// Outside any signal, so the stdio and the page's stack are safe to use.
void OnTerminate() {
    std::string what = "(no exception)";
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
            what = "(not a std::exception)";
        }
    }
    if (std::FILE* out = std::fopen(g_crashPath, "w")) {
        std::fprintf(out, "Dunmarrow crashed: uncaught exception: %s\n%s\ngame state:\n  %s  %s\nstack:\n",
                     what.c_str(), g_frameLine, g_level[0] ? g_level : "(no level yet)\n",
                     g_state[0] ? g_state : "(no game state yet)\n");
        // The first call has no buffer and only returns the size needed; the second fills the
        // text. The max gives the string at least one byte.
        const int size = emscripten_get_callstack(EM_LOG_C_STACK, nullptr, 0);
        std::string stack(size_t(std::max(size, 1)), '\0');
        emscripten_get_callstack(EM_LOG_C_STACK, stack.data(), size);
        std::fprintf(out, "%s\nlast log lines:\n", stack.c_str());
        for (int i = 0; i < LOG_LINES; ++i) {
            const char* line = g_logRing[(g_logNext + i) % LOG_LINES];
            if (line[0]) std::fputs(line, out);
        }
        std::fclose(out);
    }
    if (g_framesFd >= 0 && g_pendingRun[0]) (void)::write(g_framesFd, g_pendingRun, std::strlen(g_pendingRun));
    // The copy to the page's storage finishes in the browser's own time, after the module has stopped.
    EM_ASM({
        if (Module['dmPersist']) Module['dmPersist']();
    });
    std::abort();
}
#endif

}  // namespace

// Returns null on failure, with the reason in error unless that pointer is null. Old recordings
// are deleted only at the end, once the new one is under way, so a failed start costs no earlier
// recording.
std::unique_ptr<SessionRecorder> SessionRecorder::Begin(const RecordingStart& start, engine::PrefsStore& store,
                                                        std::string* error) {
    std::error_code ec;
    const fs::path root(start.Root);
    // The process id keeps two runs started in the same second apart.
    fs::path folder = root / (Stamp() + "-" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    if (ec) {
        if (error) *error = "cannot make " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    std::unique_ptr<SessionRecorder> r(new SessionRecorder());
    r->_folder = folder.string();
    r->_start = start;
    // Taken once, so each later WriteSession states the content as it was at the start.
    r->_contentHash = HashContent(start.ContentDir);
    std::string why;
    if (!store.CopyTo((folder / "prefs.sqlite3").string(), &why)) {
        if (error) *error = "cannot copy the preferences into " + folder.string() + ": " + why;
        fs::remove_all(folder, ec);
        return nullptr;
    }
    r->_input = std::fopen((folder / "input.txt").c_str(), "w");
    r->_frames = std::fopen((folder / "frames.txt").c_str(), "w");
    if (!r->_input || !r->_frames) {
        if (error) *error = "cannot write into " + folder.string() + ": " + std::strerror(errno);
        // Dropping r here runs the destructor, which closes whichever of the two files did open.
        return nullptr;
    }
    std::fputs("# A recorded session's input: replayed by dunmarrow --replay with the rest of its folder.\n",
               r->_input);
    std::fflush(r->_input);
    // Written now, without a frame count or exit status, so that a session ending in a crash still
    // leaves a folder Load can read.
    r->WriteSession(std::nullopt, std::nullopt);
    g_framesFd = fileno(r->_frames);
    Rotate(root, folder, start.Keep);
    return r;
}

// The last run is written while the file is open, and the globals are cleared before it closes, so
// a crash later on does not write to a closed or reused descriptor.
SessionRecorder::~SessionRecorder() {
    FlushFrameRun();
    g_framesFd = -1;
    g_pendingRun[0] = '\0';
    if (_input) std::fclose(_input);
    if (_frames) std::fclose(_frames);
}

// Writes the whole of session.json anew on each call. The frames and exit keys appear only when
// Finish passes them, and screen only once a size is known.
void SessionRecorder::WriteSession(std::optional<long long> frames, std::optional<int> exitStatus) {
    nlohmann::json j;
    j["args"] = _start.Args;
    j["seed"] = _start.Seed;
    j["seedGiven"] = _start.SeedGiven;
    j["entropy"] = _start.Entropy;
    j["clockStart"] = _start.ClockStart;
    j["content"] = _start.ContentDir;
    j["contentHash"] = _contentHash;
    if (_width > 0 && _height > 0) j["screen"] = {_width, _height};
    if (frames) j["frames"] = *frames;
    if (exitStatus) j["exit"] = *exitStatus;
    const fs::path path = fs::path(_folder) / "session.json", part = fs::path(_folder) / "session.json.part";
    {
        // The inner block closes the stream, and so flushes the text, before the rename puts the
        // file in place.
        std::ofstream out(part);
        out << j.dump(2) << "\n";
    }
    std::error_code ec;
    fs::rename(part, path, ec);  // whole or not at all
}

// Writes the current run as one line: sixty frames of 1/60 s within one clock second become a
// single line ending in x60. Does nothing when no run is open, so it may be called at any time.
void SessionRecorder::FlushFrameRun() {
    if (!_frames || _runCount == 0) return;
    float dt;
    std::memcpy(&dt, &_runBits, sizeof dt);
    std::fprintf(_frames, "%s %" PRId64 " x%lld\n", Exact(dt).c_str(), _runClock, _runCount);
    std::fflush(_frames);
    // Resetting both marks the run as written; a g_pendingRun left filled would be written again
    // by a crash.
    _runCount = 0;
    g_pendingRun[0] = '\0';
}

void SessionRecorder::RecordFrame(double timeSec, float dtSec, int64_t clockSec,
                                  const std::vector<engine::InputEvent>& events) {
    uint32_t bits;
    std::memcpy(&bits, &dtSec, sizeof bits);
    // A run holds only frames with the same length, bit for bit, and the same clock second. After
    // two frames at second 10, one at second 11 writes the x2 line and starts a new run.
    if (_runCount > 0 && (bits != _runBits || clockSec != _runClock)) FlushFrameRun();
    _runBits = bits;
    _runClock = clockSec;
    ++_runCount;
    // Renewed on each frame so the text is complete if the process dies before the run is flushed.
    std::snprintf(g_pendingRun, sizeof g_pendingRun, "%s %" PRId64 " x%lld\n", Exact(dtSec).c_str(), clockSec,
                  _runCount);
    if (events.empty() || !_input) return;
    for (const engine::InputEvent& e : events)
        if (auto line = ScriptLine(timeSec, e)) std::fprintf(_input, "%s\n", line->c_str());
    // Flushed at once because crash code saves only the pending frames; events still in the stdio
    // buffer would be lost.
    std::fflush(_input);
}

void SessionRecorder::NoteScreen(int width, int height) {
    if (width == _width && height == _height) return;
    // The first size is the one a replay lays out in; a later resize is noted but not played back.
    const bool first = _width == 0;
    _width = width;
    _height = height;
    if (first) WriteSession(std::nullopt, std::nullopt);
}

void SessionRecorder::Finish(long long frames, int exitStatus) {
    FlushFrameRun();
    WriteSession(frames, exitStatus);
}

// Brings the files up to date and copies the folder while the recording goes on. Returns the
// copy's path, or empty text if the copy failed.
std::string SessionRecorder::SaveCopy() {
    FlushFrameRun();
    if (_input) std::fflush(_input);
    WriteSession(std::nullopt, std::nullopt);
    const fs::path from(_folder);
    // The second stamp is the time of saving, so copies of one session saved at different seconds
    // get different names.
    const fs::path to = from.parent_path() / SAVED / (from.filename().string() + "-" + Stamp());
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    fs::copy(from, to, fs::copy_options::recursive, ec);
    return ec ? std::string() : to.string();
}

// Writes each regular file as a 512-byte header, its bytes and zeros up to the next multiple of
// 512. Each file is read whole into memory. A failure once the archive is open leaves a partial
// file at tarPath.
bool SessionRecorder::PackTar(const std::string& folder, const std::string& tarPath, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    const fs::path root(folder);
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    if (ec) return fail(folder + ": " + ec.message());
    // The iterator's order is unspecified. Sorting, together with the fixed mode, owner and time
    // fields below, gives the same archive bytes for the same names and contents.
    std::sort(files.begin(), files.end());
    std::ofstream out(tarPath, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write " + tarPath);
    // folder must come without a trailing slash, which would make filename() empty and the names
    // in the archive start with a slash.
    const std::string top = root.filename().string();
    std::vector<char> block(512);
    for (const fs::path& f : files) {
        const std::string name = top + "/" + fs::relative(f, root, ec).generic_string();
        // ustar keeps 100 bytes of name; the recordings' own names are far shorter.
        if (name.size() >= 100) return fail(name + ": the name is too long for the archive");
        std::ifstream in(f, std::ios::binary);
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fill(block.begin(), block.end(), '\0');
        std::memcpy(block.data(), name.data(), name.size());
        std::snprintf(block.data() + 100, 8, "%07o", 0644U);
        std::snprintf(block.data() + 108, 8, "%07o", 0U);
        std::snprintf(block.data() + 116, 8, "%07o", 0U);
        // Numbers in the header are octal text closed by a zero: a file of 1000 bytes is entered
        // as 00000001750.
        std::snprintf(block.data() + 124, 12, "%011llo", static_cast<unsigned long long>(data.size()));
        std::snprintf(block.data() + 136, 12, "%011o", 0U);
        block[156] = '0';
        // Six bytes, so the closing zero of the magic is copied too; the version after it has
        // none.
        std::memcpy(block.data() + 257, "ustar", 6);
        std::memcpy(block.data() + 263, "00", 2);
        // The checksum counts its own field as spaces.
        std::memset(block.data() + 148, ' ', 8);
        unsigned sum = 0;
        // The cast makes bytes above 127 count as positive where char is signed.
        for (char c : block) sum += static_cast<unsigned char>(c);
        std::snprintf(block.data() + 148, 8, "%06o", sum);
        block[155] = ' ';
        out.write(block.data(), 512);
        out.write(data.data(), std::streamsize(data.size()));
        // The outer % 512 turns a full block into no padding: 1000 bytes need 24 more, 1024 need 0
        // and not 512.
        const size_t pad = (512 - data.size() % 512) % 512;
        std::fill(block.begin(), block.end(), '\0');
        out.write(block.data(), std::streamsize(pad));
    }
    std::fill(block.begin(), block.end(), '\0');
    // Two blocks of zeros mark the end of a tar archive.
    out.write(block.data(), 512);
    out.write(block.data(), 512);
    out.close();
    // Tested after close, so a write that failed earlier or in the final flush, as on a full disk,
    // is reported.
    if (!out) return fail("cannot write " + tarPath);
    return true;
}

// Expands the runs back into one entry per frame, so FrameSec and ClockSec have the same length
// and index i of both belongs to the same frame.
std::optional<Recording> SessionRecorder::Load(const std::string& folder, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Recording> {
        if (error) *error = why;
        return std::nullopt;
    };
    const fs::path dir(folder);
    std::ifstream in(dir / "session.json");
    if (!in) return fail(folder + " is not a recording: it has no session.json");
    Recording r;
    r.Folder = folder;
    try {
        nlohmann::json j = nlohmann::json::parse(in);
        // at() throws on a missing key, which makes these fields required. The hash, frame count,
        // exit status and screen size may be absent, as after a run that never reached Finish.
        r.Args = j.at("args").get<std::vector<std::string>>();
        r.Seed = j.at("seed").get<uint64_t>();
        r.SeedGiven = j.at("seedGiven").get<bool>();
        r.Entropy = j.at("entropy").get<uint64_t>();
        r.ClockStart = j.at("clockStart").get<std::string>();
        r.ContentHash = j.value("contentHash", "");
        if (j.contains("frames")) r.Frames = j["frames"].get<long long>();
        if (j.contains("exit")) r.ExitStatus = j["exit"].get<int>();
        if (j.contains("screen")) {
            r.Width = j["screen"].at(0).get<int>();
            r.Height = j["screen"].at(1).get<int>();
        }
    } catch (const std::exception& e) {
        return fail((dir / "session.json").string() + ": " + e.what());
    }
    // If frames.txt cannot be opened the loop finds no lines and both lists stay empty, without an
    // error.
    std::ifstream frames(dir / "frames.txt");
    std::string line;
    int lineNo = 0;
    while (std::getline(frames, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream words(line);
        float dt = 0;
        int64_t clock = 0;
        std::string count;
        // Written as !(dt > 0) so that a NaN length is refused along with zero and negative ones.
        if (!(words >> dt >> clock >> count) || count.size() < 2 || count[0] != 'x' || !(dt > 0))
            return fail((dir / "frames.txt").string() + ":" + std::to_string(lineNo) +
                        ": not \"SECONDS CLOCK xCOUNT\"");
        // Reads past the x. Text without digits gives 0, which the next check refuses; the upper
        // bound limits how far one line can make the lists grow.
        const long long n = std::strtoll(count.c_str() + 1, nullptr, 10);
        if (n <= 0 || n > 100000000)
            return fail((dir / "frames.txt").string() + ":" + std::to_string(lineNo) + ": bad count");
        // A line "0.5 7 x3" adds three lengths of 0.5 and three clock values of 7.
        r.FrameSec.insert(r.FrameSec.end(), size_t(n), dt);
        r.ClockSec.insert(r.ClockSec.end(), size_t(n), clock);
    }
    r.Crashed = fs::exists(dir / CRASH_FILE);
    return r;
}

std::string SessionRecorder::HashContent(const std::string& contentDir) {
    // FNV-1a over each file's relative path and bytes, in path order.
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const char* data, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ uint8_t(data[i])) * 0x100000001b3ull;
    };
    std::vector<char> buf(1 << 16);
    for (const fs::path& f : files) {
        const std::string rel = fs::relative(f, contentDir, ec).generic_string();
        // The + 1 takes in the closing zero, which parts the name from the bytes after it. Without
        // it, a file ab holding c and a file a holding bc would mix the same.
        mix(rel.data(), rel.size() + 1);
        std::ifstream in(f, std::ios::binary);
        // The last read of a file comes up short and fails but may still have delivered bytes,
        // which gcount tells: 70000 bytes arrive as 65536 and then 4464.
        while (in.read(buf.data(), std::streamsize(buf.size())) || in.gcount() > 0)
            mix(buf.data(), size_t(in.gcount()));
    }
    char out[32];
    std::snprintf(out, sizeof out, "fnv1a64:%016" PRIx64, h);
    return out;
}

// Returns the path of the newest report not yet told, or empty text if there is none.
std::string SessionRecorder::TakeUnreportedCrash(const std::string& root) {
    std::vector<fs::path> crashed;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root, ec))
        if (entry.is_directory() && fs::exists(entry.path() / CRASH_FILE) && !fs::exists(entry.path() / CRASH_TOLD))
            crashed.push_back(entry.path());
    if (crashed.empty()) return {};
    std::sort(crashed.begin(), crashed.end());
    // The older crashes are marked along with the newest, so the next call does not work its way
    // back through them.
    for (const fs::path& p : crashed) std::ofstream(p / CRASH_TOLD) << "told\n";
    return (crashed.back() / CRASH_FILE).string();
}

void CrashReporter::Install(const std::string& folder) {
    std::snprintf(g_crashPath, sizeof g_crashPath, "%s/%s", folder.c_str(), CRASH_FILE);
    std::snprintf(g_frameLine, sizeof g_frameLine, "before the first frame");
    // A second call only points the report at another folder. Registering again would store
    // OnFatal as its own previous handler, and its closing raise would come back to it without
    // end.
    if (g_installed) return;
    g_installed = true;
    engine::Log::AddSink(NoteLog);
#ifndef __EMSCRIPTEN__
    // readlink adds no closing zero, so a byte is held back for it; on failure the path becomes
    // empty.
    const ssize_t n = ::readlink("/proc/self/exe", g_exePath, sizeof g_exePath - 1);
    g_exePath[n > 0 ? n : 0] = '\0';
    dl_iterate_phdr(FindExe, nullptr);
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside the handler
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction sa {};
        sa.sa_handler = OnFatal;
        sigemptyset(&sa.sa_mask);
        // Leaves the signal unblocked while OnFatal runs, so that its closing raise takes effect
        // at once.
        sa.sa_flags = SA_NODEFER;
        sigaction(sig, &sa, &g_previous[sig]);
    }
#endif
    std::set_terminate(OnTerminate);
}

// The report prints this text as it stands, so it names the last frame noted here.
void CrashReporter::NoteFrame(long long frame, double timeSec) {
    std::snprintf(g_frameLine, sizeof g_frameLine, "at frame %lld, game time %.3f s", frame, timeSec);
}

}  // namespace dunmarrow
