/*
 * Turns the parsed options into one complete run of the game and its exit status. Set-up goes from
 * what can fail cheaply (log, content, script, clock, language) to what is costly (preferences,
 * window, renderer, audio), and then the engine, the session and the first scene are made. Each
 * pass of the loop queues input, advances the engine one frame, presents it and then does the
 * checks due at that time. Status 2 means an option or its file was unusable, 1 that something
 * failed while starting or running.
 */
#include "app/App.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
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

}  // namespace

int RunApp(const AppOptions& options) {
    Log::SetConsoleLevel(engine::LogLevel::Info);
    // The log file comes first so that later errors can reach it; its own failure therefore goes
    // straight to stderr.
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

    // Ends here, before any preferences, window or engine exist, so a content check leaves the
    // player's data alone.
    if (options.checkContent) return CheckContent(content) ? 0 : 1;

    // Stays empty when no script was asked for. Parsing this early makes a bad script end the run
    // before a window appears.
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
        // Set before the session and the first scene exist, so they start with the chosen time.
        Quorlin::Casual::SDK::LocalDateTime::SetClockStart(*start);
    }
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
    // Seeded before the session and scene are built, so whatever they draw from this generator
    // follows from the seed too.
    if (options.seed) engine::Random::Seed(*options.seed);

    std::string prefsPath = options.prefsPath.empty() ? engine::PrefsStore::DefaultPath() : options.prefsPath;
    std::string prefsError;
    auto prefs = engine::PrefsStore::Open(prefsPath, &prefsError);
    // Reported apart from the null check below, because a store can open and still have something
    // to tell.
    if (!prefsError.empty()) Log::Error("preferences " + prefsPath + ": " + prefsError);
    if (!prefs) {
        Log::Error("preferences kept in memory for this run: " + prefsPath + " cannot be opened");
        // The game still runs on this store, but progress made in it is gone when the process
        // ends.
        prefs = engine::PrefsStore::OpenInMemory();
    }

    // Both stay null in a headless run, and the loop tests window to know which kind of run it is.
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
        // Unlike a missing window or renderer, a missing audio device does not stop the run.
        if (engine::AudioDevice::Open(&audioError))
            Log::Info("audio device open (" + engine::AudioDevice::DriverName() + ")");
        else Log::Error("no audio device, playing silent: " + audioError);
    }

    engine::Engine engine;
    engine.Input().SetScreenSize(options.width, options.height);
    // Haptics is shared and can outlive the engine declared here, so the clock looks up the
    // current engine on each call and answers 0 when there is none.
    engine::Haptics::Shared().SetClock(
        [] { return engine::Engine::HasCurrent() ? engine::Engine::Current().Time().time : 0.0; });
    // The store moves into the session, so prefs must not be used after this. The renderer is lent
    // as a raw pointer, null when headless, and has to outlive the session.
    GameSession session(engine, std::move(prefs), options, renderer.get());
    // The source has to be in place before the scene is asked for by name just below.
    engine.SetSceneSource(engine::MakeSceneSource());
    std::string err;
    if (!engine.LoadSceneNow("preloader", &err)) {
        Log::Error("cannot open the preloader scene: " + err);
        return 1;
    }

    // Transparent screenshots go to the player's data folder (where the preferences live), never to
    // whatever directory the game was started from.
    Quorlin::AppSDK::Dev::QuorlinAlphaScreenshot::SetOutputFolder(fs::absolute(prefsPath).parent_path().string());
    if (options.dev) Quorlin::Casual::SDK::QUORLIN_DEV_CANVAS::Create();

    std::optional<InputScriptPlayer> player;
    if (script) {
        player.emplace(std::move(*script));
        // Captures the session by reference; that holds because the session is declared earlier
        // and so is destroyed after the player.
        player->SetLocator([&session](const std::string& name) { return session.LocateElement(name); });
    }

    // With no screenshot asked for it counts as taken already, which also keeps the check after
    // the loop quiet.
    bool screenshotTaken = options.screenshot.empty();
    std::vector<double> layoutChecks = options.layoutCheckAtSec;
    // Sorted so that one index can walk through the times in order, whatever order they were given
    // in.
    std::sort(layoutChecks.begin(), layoutChecks.end());
    size_t nextLayoutCheck = 0;
    auto last = std::chrono::steady_clock::now();
    int exitCode = 0;
    for (;;) {
        // A reference, so the values change once Frame has run; the limits and the script below
        // see the time before this frame.
        const auto& t = engine.Time();
        if (options.frames && t.frameCount >= *options.frames) break;
        // The small tolerance lets a sum of steps that lands a hair short of the limit through
        // rounding still count as reached.
        if (options.seconds && t.time >= *options.seconds - 1e-9) break;

        // A headless run keeps this fixed step and never waits, so game time does not depend on
        // the machine's speed.
        float dt = options.dtSec;
        if (window) {
            for (const auto& w : window->PollEvents()) {
                // Dropped because the size is read from the window afresh on every frame just
                // below.
                if (w.Kind == engine::WindowEvent::Type::Resized) continue;
                engine.Input().Queue(FromWindowEvent(w));
            }
            engine.Input().SetScreenSize(window->Width(), window->Height());
            // Input works in window units and drawing in pixels, and the two sizes can differ on a
            // high-density display.
            session.SetViewportSize(window->DrawableWidth(), window->DrawableHeight());
            if (!options.dtGiven) {
                auto now = std::chrono::steady_clock::now();
                // Real time since the previous frame began; for the first frame, since just before
                // the loop.
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
        }
        if (player) {
            // Fed before Frame, so that events due now are handled in this same frame.
            player->Feed(engine.Input(), t.time);
            if (!player->Error().empty()) {
                exitCode = 1;
                break;
            }
        }
        if (session.AutoplayEnabled()) session.FeedAutoplay();
        engine.Frame(dt);
        if (window) {
            session.Present(*window);
            // Taken after Present, on the first frame at or past the asked time, so the picture
            // shows that frame.
            if (!screenshotTaken && engine.Time().time >= options.screenshotAtSec) {
                std::string shotError;
                if (!renderer->SaveScreenshot(options.screenshot, &shotError)) {
                    Log::Error("screenshot " + options.screenshot + ": " + shotError);
                    exitCode = 1;
                }
                // Set even when saving failed, so a bad path is reported once and not on every
                // later frame.
                screenshotTaken = true;
            }
        }
        // A loop rather than a single test, since one long frame can pass several times: checks at
        // 1.0 and 1.05 both run when time jumps from 0.9 to 1.1.
        while (nextLayoutCheck < layoutChecks.size() && engine.Time().time >= layoutChecks[nextLayoutCheck] - 1e-9) {
            // A failed check marks the run as failed but lets it go on, so the later checks still
            // report.
            if (!session.CheckLayout(engine.Time().time)) exitCode = 1;
            ++nextLayoutCheck;
        }
        if (engine.Input().QuitRequested() || engine.Input().GetKeyDown("Escape")) break;
        // The engine's target frame rate (set from the settings at start-up) caps a windowed run.
        if (window && !options.dtGiven && engine.Time().targetFrameRate > 0) {
            // Counted from the start of this frame, not from now, so the work already done is part
            // of the interval: at 60 frames a second and 10 ms of work, about 6.7 ms is slept. A
            // frame that overran does not sleep.
            auto frameEnd = last + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                       std::chrono::duration<double>(1.0 / engine.Time().targetFrameRate));
            std::this_thread::sleep_until(frameEnd);
        }
    }
    // A check that never ran must not pass for a success, so leftovers fail the run.
    if (nextLayoutCheck < layoutChecks.size()) {
        Log::Error("the run ended before the layout check time");
        exitCode = 1;
    }
    if (!screenshotTaken) {
        Log::Error("the run ended before the screenshot time");
        exitCode = 1;
    }
    // Every way out of the loop comes through here, so progress is saved after a script error as
    // well.
    session.SavePrefs();
    engine::AudioDevice::SetLogFile("");
    // The window and renderer stay alive until the process ends: closing them unloads the GL driver, and
    // the driver's own process-lifetime allocations then become unattributable leak reports.
    g_keepRenderer = renderer.release();
    // Once released, neither is destroyed on return, so the session and engine are torn down while
    // the renderer still exists. In a headless run both pointers are null.
    g_keepWindow = window.release();
    return exitCode;
}

}  // namespace dunmarrow
