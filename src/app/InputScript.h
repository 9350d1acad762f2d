#pragma once
// Scripted input for headless runs and tests: one event per line, times in seconds of game time.
//   T down X Y     press the primary pointer at window fraction (X, Y), 0,0 top left
//   T move X Y     move it
//   T up [X Y]     release it (where: a recorded session notes it; a plain "up" releases at 0,0)
//   T key NAME     press and release a key
//   T keydown NAME, T keyup NAME   press or release a key alone (what a session recording writes)
//   T tap NAME     press and release at the centre of the visible interface element named NAME
//   T text "..."   type the quoted UTF-8 text into the focused text field (\" and \\ escape)
// '#' outside a quoted text starts a comment; blank lines are ignored. Times are finite seconds from 0
// to MAX_TIME_SEC and must not decrease.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace dunmarrow {

// About eleven days of game time: far past any run, and small enough that adding a frame still moves it.
constexpr double MAX_TIME_SEC = 1e6;

struct ScriptEvent {
    enum class Kind { Down, Move, Up, Key, KeyDown, KeyUp, Tap, Text } kind;
    double timeSec = 0;
    engine::Vec2 position{0, 0};
    std::string name;  // key name, element name or typed text
    int line = 0;
};

// Parses a script; on failure returns nullopt and an error "FILE:LINE: message".
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                         std::string& error);

// Feeds due events into the engine's input queue each frame.
class InputScriptPlayer {
public:
    // Finds the window-fraction centre of a named interface element (nullopt if there is none).
    using ElementLocator = std::function<std::optional<engine::Vec2>(const std::string& name)>;

    explicit InputScriptPlayer(std::vector<ScriptEvent> events) : _events(std::move(events)) {}
    void SetLocator(ElementLocator locator) { _locator = std::move(locator); }
    // Queues every event due at or before `timeSec`. A tap is a press this frame and a release the next.
    void Feed(engine::Input& input, double timeSec);
    bool Finished() const { return _next >= _events.size() && !_pendingRelease; }
    // Set when a tap named no visible element: the script cannot go on as written, so the run stops.
    const std::string& Error() const { return _error; }

private:
    std::vector<ScriptEvent> _events;
    size_t _next = 0;
    ElementLocator _locator;
    std::optional<engine::Vec2> _pendingRelease;
    std::string _error;
};

}  // namespace dunmarrow
