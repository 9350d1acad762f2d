#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/ContentWatcher.h"
#include "app/GameSetup.h"
#include "app/HotReload.h"
#include "app/InputScript.h"
#include "app/SessionRecorder.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/device/MainLoop.h"
#include "engine/device/PrefsStore.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "frame/LocalDateTime.h"
#include "frame/QUORLIN_DEV_CANVAS.h"
#include "frame/QuorlinAlphaScreenshot.h"
#include "frame/QuorlinLocalization.h"
#include "services/MiravelWrapper.h"
#include "services/QuorlinAdsManager.h"

namespace dunmarrow {

namespace fs = std::filesystem;
using engine::Log;

// Only chooses a path and does not look at the disk; RunApp checks that the folder exists.
std::string ResolveContentDir(const AppOptions& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("DM_CONTENT"); env && *env) return env;
#ifdef DM_SOURCE_CONTENT_DIR
    return DM_SOURCE_CONTENT_DIR;
#else
    // Relative, so it depends on the directory the game was started from.
    return "content";
#endif
}

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool PACED_BY_PLATFORM = true;  // the browser calls each frame at the display's refresh
#else
constexpr bool PACED_BY_PLATFORM = false;
#endif

#ifdef __EMSCRIPTEN__
// The session and store the page's automation hooks read (one per page; set once RunApp has made them).
GameSession* g_pageSession = nullptr;
engine::PrefsStore* g_pageStore = nullptr;
SessionRecorder* g_pageRecorder = nullptr;
#endif

// Kept reachable on purpose until exit (see the end of RunApp).
engine::Window* g_keepWindow = nullptr;
engine::Renderer* g_keepRenderer = nullptr;

// Gives nullopt only when the file cannot be opened; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Position and key are copied for every kind of event, so only the type needs translating. The
// initial Quit is a placeholder that each case overwrites; a new window event kind needs a case
// here or it would end the game.
engine::InputEvent FromWindowEvent(const engine::WindowEvent& w) {
    using T = engine::WindowEvent::Type;
    engine::InputEvent e{engine::InputEventType::Quit, w.Position, w.Key, 0};
    switch (w.Kind) {
        case T::PointerDown: e.type = engine::InputEventType::PointerDown; break;
        case T::PointerMove: e.type = engine::InputEventType::PointerMove; break;
        case T::PointerUp: e.type = engine::InputEventType::PointerUp; break;
        case T::KeyDown: e.type = engine::InputEventType::KeyDown; break;
        case T::KeyUp: e.type = engine::InputEventType::KeyUp; break;
        case T::Quit: e.type = engine::InputEventType::Quit; break;
        case T::Text: e.type = engine::InputEventType::Text; break;
        case T::Resized: e.type = engine::InputEventType::PointerMove; break;  // filtered by the caller
    }
    return e;
}

// The developer panel's "save this session": a copy out of the rotation; in the browser also handed to
// the tester as one archive to download, since a page's storage is out of a developer's reach.
std::string SaveSessionCopy(SessionRecorder& recorder) {
    std::string kept = recorder.SaveCopy();
#ifdef __EMSCRIPTEN__
    if (kept.empty()) return kept;
    const std::string name = fs::path(kept).filename().string() + ".tar";
    const std::string tar = "/tmp/" + name;
    std::string why;
    if (!SessionRecorder::PackTar(kept, tar, &why)) {
        Log::Error("the saved session cannot be packed for download: " + why);
        return kept;
    }
    EM_ASM(
        {
            var data = FS.readFile(UTF8ToString($0));
            var url = URL.createObjectURL(new Blob([data], {
                type:
                    'application/x-tar'
            }));
            var a = document.createElement('a');
            a.href = url;
            a.download = UTF8ToString($1);
            document.body.appendChild(a);
            a.click();
            a.remove();
            setTimeout(
                function() { URL.revokeObjectURL(url); }, 10000);
            FS.unlink(UTF8ToString($0));
        },
        tar.c_str(), name.c_str());
    kept += " (downloaded as " + name + ")";
#endif
    return kept;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// What an input script's `tap NAME` finds, for the page's tests and tools: the centre of the visible
// interface element of that name as "x y" fractions of the canvas (0,0 top left), or "" when it is not on
// screen. A browser test touches the canvas there, as a thumb would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dm_locate(const char* name) {
    static std::string answer;
    answer.clear();
    if (!g_pageSession || !name) return answer.c_str();
    if (auto at = g_pageSession->LocateElement(name)) answer = std::to_string(at->x) + " " + std::to_string(at->y);
    return answer.c_str();
}

// The session's recording folder and its files with their sizes, "path size" a line, for the page's tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dm_recording() {
    static std::string answer;
    answer.clear();
    if (!g_pageRecorder) return answer.c_str();
    answer = g_pageRecorder->Folder() + "\n";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(g_pageRecorder->Folder(), ec))
        if (entry.is_regular_file())
            answer += entry.path().filename().string() + " " + std::to_string(entry.file_size(ec)) + "\n";
    return answer.c_str();
}

// The whole store, a row per key in key order, as "key|kind|int|text" (kind 1 a number, 2 a text): what
// `sqlite3 FILE "SELECT * FROM prefs ORDER BY key"` prints of a desktop store, so that a browser run and
// a desktop run can be compared value for value.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dm_prefs() {
    static std::string answer;
    answer.clear();
    if (!g_pageStore) return answer.c_str();
    std::vector<std::string> keys = g_pageStore->Keys();
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys) {
        auto value = g_pageStore->GetRaw(key);
        if (!value) continue;
        const bool number = value->Kind == engine::PrefKind::Int;
        answer += key + (number ? "|1|" + value->Text + "|" : "|2||" + value->Text) + "\n";
    }
    return answer.c_str();
}
#endif

namespace {

// The options of a recorded session, played back: its own input, frame lengths, clock, seed and store,
// and this command's choice of window and of where the logs go.
std::optional<AppOptions> ReplayOptions(const AppOptions& asked, std::string& error) {
    auto recording = SessionRecorder::Load(asked.replayDir, &error);
    if (!recording) return std::nullopt;
    std::vector<const char*> argv{"dunmarrow"};
    for (const std::string& a : recording->Args) argv.push_back(a.c_str());
    AppOptions o;
    if (!ParseOptions(int(argv.size()), argv.data(), o, error)) {
        error = asked.replayDir + "/session.json: its options do not parse: " + error;
        return std::nullopt;
    }
    if (recording->FrameSec.empty()) {
        error = asked.replayDir + "/frames.txt: the recording holds no frames";
        return std::nullopt;
    }
    const fs::path dir(asked.replayDir);
    // The recorded input already holds what the built-in player and any script queued.
    o.autoplay = false;
    o.inputScript = (dir / "input.txt").string();
    o.replayDir.clear();
    o.keepRecordings = 0;
    o.debugCrashAtSec.reset();  // played to the crash's frame, not into it again
    o.seed = recording->SeedGiven ? std::optional<unsigned long long>(recording->Seed) : std::nullopt;
    engine::Random::SetEntropy(recording->Entropy);
    o.now = recording->ClockStart;
    o.frameSec = recording->FrameSec;
    o.clockSec = recording->ClockSec;
    o.frames = static_cast<long long>(recording->FrameSec.size());
    // Taps are fractions of the screen: the interface must lay out as it did (a phone's canvas, say).
    if (recording->Width > 0 && recording->Height > 0) {
        o.width = recording->Width;
        o.height = recording->Height;
    }
    o.dtGiven = true;
    o.headless = asked.headless;
    o.logFile = asked.logFile;
    o.analyticsLog = asked.analyticsLog;
    o.audioLog = asked.audioLog;
    o.hapticsLog = asked.hapticsLog;
    o.screenshot = asked.screenshot;
    o.screenshotAtSec = asked.screenshotAtSec;
    o.layoutCheckAtSec = asked.layoutCheckAtSec;
    if (!asked.contentDir.empty()) o.contentDir = asked.contentDir;
    // The store the run started from, copied where the replay may change it (never the recording's own).
    o.prefsPath = asked.prefsPath.empty() ? (dir / "replay.sqlite3").string() : asked.prefsPath;
    std::error_code ec;
    for (const char* tail : {"", "-wal", "-shm"}) fs::remove(o.prefsPath + tail, ec);
    fs::copy_file(dir / "prefs.sqlite3", o.prefsPath, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        error = "cannot copy " + (dir / "prefs.sqlite3").string() + " to " + o.prefsPath + ": " + ec.message();
        return std::nullopt;
    }
    const std::string hash = SessionRecorder::HashContent(ResolveContentDir(o));
    if (!recording->ContentHash.empty() && hash != recording->ContentHash)
        Log::Warning("replay: the content differs from the recorded session's; the run may not play the same");
    Log::Info("replaying " + asked.replayDir + " (" + std::to_string(recording->FrameSec.size()) + " frames" +
              (recording->Crashed ? ", up to its crash)" : ")"));
    return o;
}

}  // namespace

int RunApp(const AppOptions& asked) {
    Log::SetConsoleLevel(engine::LogLevel::Info);
    std::optional<AppOptions> replay;
    if (!asked.replayDir.empty()) {
        std::string error;
        replay = ReplayOptions(asked, error);
        if (!replay) {
            Log::Error("--replay: " + error);
            return 2;
        }
    }
    const AppOptions& options = replay ? *replay : asked;
    if (!options.logFile.empty() && !Log::SetFile(options.logFile)) {
        std::fprintf(stderr, "dunmarrow: cannot open log file %s\n", options.logFile.c_str());
        return 2;
    }
    const std::string content = ResolveContentDir(options);
    if (!fs::is_directory(content)) {
        Log::Error("content folder not found: " + content);
        return 2;
    }
    engine::Resources::SetRoot(content);
    RegisterGameTypes();

    if (options.checkContent) return CheckContent(content) ? 0 : 1;

    std::optional<std::vector<ScriptEvent>> script;
    if (!options.inputScript.empty()) {
        auto text = ReadFile(options.inputScript);
        if (!text) {
            Log::Error("cannot read input script " + options.inputScript);
            return 2;
        }
        std::string err;
        script = ParseInputScript(*text, options.inputScript, err);
        if (!script) {
            Log::Error(err);
            return 2;
        }
    }

    if (!options.now.empty()) {
        auto start = Quorlin::Casual::SDK::LocalDateTime::Parse(options.now);
        if (!start) {
            Log::Error("--now: \"" + options.now + "\" is not a date and time (YYYY-MM-DD HH:MM:SS)");
            return 2;
        }
        Quorlin::Casual::SDK::LocalDateTime::SetClockStart(*start);
    } else {
        // The local clock always counts from a start, so that a recording can note it and a replay set it.
        Quorlin::Casual::SDK::LocalDateTime::SetClockStart(Quorlin::Casual::SDK::LocalDateTime::Now());
    }
    // The clock is read once a frame (the loop pins each frame's second); start-up reads its first second.
    Quorlin::Casual::SDK::LocalDateTime::SetElapsedOverride(options.clockSec.empty() ? 0 : options.clockSec.front());
    const std::string clockStart = Quorlin::Casual::SDK::LocalDateTime::Now().ToText();
    if (!options.lang.empty() && !Quorlin::Casual::SDK::QuorlinLocalization::SetLanguageOverride(options.lang)) {
        Log::Error("--lang: no such language: " + options.lang);
        return 2;
    }
    Quorlin::AppSDK::Services::Ads::QuorlinAdsManager::SetDevelopmentAds(options.devAds);
    if (!options.analyticsLog.empty()) Quorlin::AppSDK::Services::MiravelWrapper::SetLogFile(options.analyticsLog);
    engine::Device::SetHeadless(options.headless);
    if (!options.audioLog.empty() && !engine::AudioDevice::SetLogFile(options.audioLog)) {
        Log::Error("--audio-log: cannot open " + options.audioLog);
        return 2;
    }
    if (!options.hapticsLog.empty() && !engine::Haptics::Shared().SetLogFile(options.hapticsLog)) {
        Log::Error("--haptics-log: cannot open " + options.hapticsLog);
        return 2;
    }
    if (options.seed) engine::Random::Seed(*options.seed);

    std::string prefsPath = options.prefsPath.empty() ? engine::PrefsStore::DefaultPath() : options.prefsPath;
    std::string prefsError;
    auto prefs = engine::PrefsStore::Open(prefsPath, &prefsError);
    if (!prefsError.empty()) Log::Error("preferences " + prefsPath + ": " + prefsError);
    if (!prefs) {
        Log::Error("preferences kept in memory for this run: " + prefsPath + " cannot be opened");
        prefs = engine::PrefsStore::OpenInMemory();
    }

    // The session's recording, beside the store; a crash report from the last run is told of first.
    std::shared_ptr<SessionRecorder> recorder;
    const std::string recordings = (fs::absolute(prefsPath).parent_path() / "recordings").string();
    if (std::string told = SessionRecorder::TakeUnreportedCrash(recordings); !told.empty())
        Log::Warning("The last run crashed; its crash report is at " + told);
    if (options.keepRecordings > 0) {
        RecordingStart start;
        start.Root = recordings;
        start.Args = options.args;
        start.SeedGiven = options.seed.has_value();
        start.Seed = options.seed.value_or(0);
        start.Entropy = engine::Random::Entropy();
        start.ClockStart = clockStart;
        start.ContentDir = content;
        start.Keep = options.keepRecordings;
        std::string why;
        recorder = SessionRecorder::Begin(start, *prefs, &why);
        if (recorder) CrashReporter::Install(recorder->Folder());
        else Log::Warning("this session is not recorded: " + why);
    }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    if (!options.headless) {
        engine::WindowOptions wo;
        wo.Width = options.width;
        wo.Height = options.height;
        wo.VSync = true;
        std::string err;
        window = engine::Window::Create(wo, &err);
        if (!window) {
            Log::Error("cannot open a window (" + err + "); use --headless");
            return 1;
        }
        renderer = engine::Renderer::Create(&err);
        if (!renderer) {
            Log::Error("cannot start the renderer: " + err);
            return 1;
        }
    }

    // The windowed game plays sound; a device that refuses leaves the game recording what it would play.
    if (!options.headless) {
        std::string audioError;
        if (engine::AudioDevice::Open(&audioError))
            Log::Info("audio device open (" + engine::AudioDevice::DriverName() + ")");
        else Log::Error("no audio device, playing silent: " + audioError);
    }

    auto enginePtr = std::make_unique<engine::Engine>();
    engine::Engine& engine = *enginePtr;
    engine.Input().SetScreenSize(options.width, options.height);
    if (recorder && !window) recorder->NoteScreen(options.width, options.height);
    engine::Haptics::Shared().SetClock(
        [] { return engine::Engine::HasCurrent() ? engine::Engine::Current().Time().time : 0.0; });
    engine::PrefsStore* store = prefs.get();
    auto sessionPtr = std::make_unique<GameSession>(engine, std::move(prefs), options, renderer.get());
    GameSession& session = *sessionPtr;
#ifdef __EMSCRIPTEN__
    g_pageSession = &session;
    g_pageStore = store;
    g_pageRecorder = recorder.get();
#endif
    engine.SetSceneSource(engine::MakeSceneSource());
    std::string err;
    if (!engine.LoadSceneNow("preloader", &err)) {
        Log::Error("cannot open the preloader scene: " + err);
        return 1;
    }

    // Transparent screenshots go to the player's data folder (where the preferences live), never to
    // whatever directory the game was started from.
    Quorlin::AppSDK::Dev::QuorlinAlphaScreenshot::SetOutputFolder(fs::absolute(prefsPath).parent_path().string());
    if (options.dev) {
        auto* devCanvas = Quorlin::Casual::SDK::QUORLIN_DEV_CANVAS::Create();
        if (devCanvas && recorder) devCanvas->SaveSession = [recorder] { return SaveSessionCopy(*recorder); };
    }

    // The frames run from here on, in a loop of the platform's (the browser's own, where it drives them):
    // everything a frame touches lives in this state, which stays alive until the last frame is done.
    struct RunState {
        std::optional<InputScriptPlayer> player;
        bool screenshotTaken = false;
        std::vector<double> layoutChecks;
        size_t nextLayoutCheck = 0;
        std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
        int exitCode = 0;
        uint64_t persistedWrites = 0;
        std::unique_ptr<ContentWatcher> watcher;  // --watch
        std::chrono::steady_clock::time_point lastLook = std::chrono::steady_clock::now();
    };
    auto run = std::make_shared<RunState>();
    if (script) {
        run->player.emplace(std::move(*script));
        run->player->SetLocator([s = &session](const std::string& name) { return s->LocateElement(name); });
    }
    run->screenshotTaken = options.screenshot.empty();
    run->layoutChecks = options.layoutCheckAtSec;
    std::sort(run->layoutChecks.begin(), run->layoutChecks.end());
    run->persistedWrites = store->WriteCount();
    if (options.watch) {
        run->watcher = std::make_unique<ContentWatcher>(content);
        Log::Info("watching " + content + " for changed content");
    }

    // The loop's closures hold what RunApp owns, so on a platform whose loop outlives this call the
    // owners move into them.
    struct Owned {
        AppOptions Options;
        std::unique_ptr<engine::Window> Window;
        std::unique_ptr<engine::Renderer> Renderer;
    };
    auto owned = std::make_shared<Owned>(Owned{options, std::move(window), std::move(renderer)});
    auto held = std::make_shared<std::pair<std::unique_ptr<engine::Engine>, std::unique_ptr<GameSession>>>(
        std::move(enginePtr), std::move(sessionPtr));

    auto frame = [run, owned, held, store, recorder]() -> bool {
        engine::Engine& engine = *held->first;
        GameSession& session = *held->second;
        const AppOptions& options = owned->Options;
        engine::Window* window = owned->Window.get();
        const auto& t = engine.Time();
        if (options.frames && t.frameCount >= *options.frames) return false;
        if (options.seconds && t.time >= *options.seconds - 1e-9) return false;

        const bool replaying = !options.frameSec.empty();
        const auto frameIndex = static_cast<size_t>(t.frameCount);
        float dt = replaying ? options.frameSec[std::min(frameIndex, options.frameSec.size() - 1)] : options.dtSec;
        if (window) {
            for (const auto& w : window->PollEvents()) {
                // A replay's input is the recording's; the window's own is drained unheard.
                if (w.Kind == engine::WindowEvent::Type::Resized || replaying) continue;
                engine.Input().Queue(FromWindowEvent(w));
            }
            // The interface lays out in the pixels it is drawn in: on a high-density screen (a phone's)
            // that is the drawable, twice or three times the window's size, which keeps text sharp.
            engine.Input().SetScreenSize(window->DrawableWidth(), window->DrawableHeight());
            session.SetViewportSize(window->DrawableWidth(), window->DrawableHeight());
            if (recorder) recorder->NoteScreen(window->DrawableWidth(), window->DrawableHeight());
            if (!options.dtGiven) {
                auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<float>(now - run->last).count();
                run->last = now;
            }
        }
        if (run->player) {
            run->player->Feed(engine.Input(), t.time);
            if (!run->player->Error().empty()) {
                run->exitCode = 1;
                return false;
            }
        }
        if (session.AutoplayEnabled()) session.FeedAutoplay();
        // One reading of the local clock for the whole frame: the recorded one when replaying.
        using Clock = Quorlin::Casual::SDK::LocalDateTime;
        const int64_t clock = replaying ? options.clockSec[std::min(frameIndex, options.clockSec.size() - 1)]
                                        : Clock::ElapsedSinceStart();
        Clock::SetElapsedOverride(clock);
        if (options.debugCrashAtSec && t.time >= *options.debugCrashAtSec) {
            Log::Error("crashing on purpose (--debug-crash-at)");
            std::raise(SIGSEGV);
        }
        if (recorder) {
            recorder->RecordFrame(t.time, dt, clock, engine.Input().Pending());
            CrashReporter::NoteFrame(t.frameCount, t.time);
        }
        engine.Frame(dt);
        if (window) {
            session.Present(*window);
            if (!run->screenshotTaken && engine.Time().time >= options.screenshotAtSec) {
                std::string shotError;
                if (!owned->Renderer->SaveScreenshot(options.screenshot, &shotError)) {
                    Log::Error("screenshot " + options.screenshot + ": " + shotError);
                    run->exitCode = 1;
                }
                run->screenshotTaken = true;
            }
        }
        while (run->nextLayoutCheck < run->layoutChecks.size() &&
               engine.Time().time >= run->layoutChecks[run->nextLayoutCheck] - 1e-9) {
            if (!session.CheckLayout(engine.Time().time)) run->exitCode = 1;
            ++run->nextLayoutCheck;
        }
        // Every committed write is made to outlast the process before the next frame (a no-op where
        // files are on disk as soon as written).
        if (const uint64_t writes = store->WriteCount(); writes != run->persistedWrites) {
            run->persistedWrites = writes;
            engine::PersistFiles();
        }
        // A look at the content folder four times a second of real time (headless: of game time, so
        // that a scripted test sees the same frames every run).
        if (run->watcher) {
            const auto now = std::chrono::steady_clock::now();
            const bool due = window ? now - run->lastLook >= std::chrono::milliseconds(250)
                                    : t.frameCount % std::max(1, int(std::lround(0.25 / options.dtSec))) == 0;
            if (due) {
                run->lastLook = now;
                if (auto changed = run->watcher->Changes(); !changed.empty())
                    session.SetNotice(ReloadChangedContent(engine::Resources::Root(), changed));
            }
        }
        if (engine.Input().QuitRequested() || engine.Input().GetKeyDown("Escape")) return false;
        // The engine's target frame rate (set from the settings at start-up) caps a windowed run; where the
        // display paces the loop, it is already capped.
        if (window && !options.dtGiven && engine.Time().targetFrameRate > 0 && !PACED_BY_PLATFORM) {
            auto frameEnd = run->last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                            std::chrono::duration<double>(1.0 / engine.Time().targetFrameRate));
            std::this_thread::sleep_until(frameEnd);
        }
        return true;
    };
    auto finish = [run, owned, held, recorder]() -> int {
        if (run->nextLayoutCheck < run->layoutChecks.size()) {
            Log::Error("the run ended before the layout check time");
            run->exitCode = 1;
        }
        if (!run->screenshotTaken) {
            Log::Error("the run ended before the screenshot time");
            run->exitCode = 1;
        }
        held->second->SavePrefs();
        if (recorder) recorder->Finish(held->first->Time().frameCount, run->exitCode);
        engine::AudioDevice::SetLogFile("");
        // The window and renderer stay alive until the process ends: closing them unloads the GL driver,
        // and the driver's own process-lifetime allocations then become unattributable leak reports.
        g_keepRenderer = owned->Renderer.release();
        g_keepWindow = owned->Window.release();
        return run->exitCode;
    };
    engine::MainLoopOptions loop;
    loop.PacedByDisplay = !options.headless && !options.dtGiven;
    return engine::RunMainLoop(std::move(frame), std::move(finish), loop);
}

}  // namespace dunmarrow
