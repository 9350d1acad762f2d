/*
 * Turns the text of an input script into a list of timed events and later plays that list into the
 * engine's input queue. Parsing goes line by line: the comment is cut, the time is checked against
 * the one before, then the verb decides what the rest of the line must supply, and the first bad
 * line ends the parse. Playback relies on the order the parser enforces, since it walks the list
 * once with an index and stops at the first event not yet due. A tap spans two calls of the
 * player, so its release is held between them, and a tap that finds no element stops playback for
 * good.
 */
#include "app/InputScript.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace dunmarrow {

using engine::InputEvent;
using engine::InputEventType;

namespace {

// Cuts a '#' comment, leaving any '#' inside a quoted text alone.
void StripComment(std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // Skipping the character after a backslash keeps an escaped quote from ending the quoted
        // part: in text "a\"#b" the # is still inside and stays.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == '#' && !quoted) {
            line.erase(i);
            return;
        }
    }
}

// Reads `"..."` (with \" and \\ escapes) from the rest of a line; nothing but blanks may follow.
std::optional<std::string> ParseQuoted(std::istringstream& words, std::string& problem) {
    std::string rest;
    std::getline(words, rest);
    size_t i = rest.find_first_not_of(" \t");
    if (i == std::string::npos || rest[i] != '"') {
        problem = "text needs a quoted text, e.g. text \"7\"";
        return std::nullopt;
    }
    std::string out;
    for (++i; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\') {
            if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) {
                problem = "text: only \\\" and \\\\ may be escaped";
                return std::nullopt;
            }
            // Takes the escaped character and steps over it, so an escaped quote never reaches the
            // branch that ends the text.
            out += rest[++i];
        } else if (c == '"') {
            // A \r may follow the closing quote because getline leaves it at the end of a line
            // from a CRLF script.
            if (rest.find_first_not_of(" \t\r", i + 1) != std::string::npos) {
                problem = "unexpected '" + rest.substr(i + 1) + "' after the text";
                return std::nullopt;
            }
            return out;
        } else {
            out += c;
        }
    }
    problem = "text: the closing quote is missing";
    return std::nullopt;
}

}  // namespace

// A script that is empty or holds only comments gives an empty list, not a failure. On success
// error is left as it was.
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                         std::string& error) {
    std::vector<ScriptEvent> out;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    double lastTime = 0;
    // The nullopt it returns converts to the function's own result, so a check can report and
    // leave in one statement. lineNo is captured by reference and names the line being read.
    auto fail = [&](const std::string& message) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + message;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        StripComment(line);
        std::istringstream words(line);
        std::string timeText, verb;
        if (!(words >> timeText)) continue;  // blank or comment
        ScriptEvent e;
        e.line = lineNo;
        try {
            // stod stops at the first character it cannot use and reports how many it took: "1.5s"
            // gives used = 3 against a size of 4 and is refused. Text without a number, or beyond
            // the range of a double, throws and lands in the catch.
            size_t used = 0;
            e.timeSec = std::stod(timeText, &used);
            if (used != timeText.size()) return fail("bad time '" + engine::Log::Token(timeText) + "'");
        } catch (...) {
            return fail("bad time '" + engine::Log::Token(timeText) + "'");
        }
        // A NaN compares false with everything, so it would pass the ordering check and then never be due.
        if (!std::isfinite(e.timeSec) || e.timeSec > MAX_TIME_SEC)
            return fail("time '" + engine::Log::Token(timeText) + "' is not a number of seconds from 0 to " +
                        std::to_string(static_cast<long long>(MAX_TIME_SEC)));
        if (e.timeSec < 0) return fail("negative time");
        // Equal times are allowed and keep their order in the script. A drop, such as 2 after 3,
        // is refused because Feed stops at the first event not yet due and would hold the later
        // line back.
        if (e.timeSec < lastTime) return fail("time goes backwards");
        lastTime = e.timeSec;
        if (!(words >> verb)) return fail("missing event after the time");
        if (verb == "down" || verb == "move") {
            e.kind = verb == "down" ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Move;
            if (!(words >> e.position.x >> e.position.y)) return fail(verb + " needs X and Y");
            if (!(e.position.x >= 0 && e.position.x <= 1 && e.position.y >= 0 && e.position.y <= 1))
                return fail("X and Y are window fractions between 0 and 1");
        } else if (verb == "up") {
            e.kind = ScriptEvent::Kind::Up;
            // "up X Y" (a recording's, which keeps where the release was) or a plain "up".
            std::string x;
            if (words >> x) {
                // The word gets a stream of its own, so eof() shows whether all of it was used:
                // "0.5" passes, "0.5x" does not.
                std::istringstream number(x);
                if (!(number >> e.position.x) || !number.eof())
                    return fail("unexpected '" + engine::Log::Token(x) + "'");
                if (!(words >> e.position.y)) return fail("up needs Y after X");
                if (!(e.position.x >= 0 && e.position.x <= 1 && e.position.y >= 0 && e.position.y <= 1))
                    return fail("X and Y are window fractions between 0 and 1");
            }
        } else if (verb == "key" || verb == "tap" || verb == "keydown" || verb == "keyup") {
            e.kind = verb == "key"       ? ScriptEvent::Kind::Key
                     : verb == "tap"     ? ScriptEvent::Kind::Tap
                     : verb == "keydown" ? ScriptEvent::Kind::KeyDown
                                         : ScriptEvent::Kind::KeyUp;
            if (!(words >> e.name)) return fail(verb + " needs a name");
        } else if (verb == "text") {
            e.kind = ScriptEvent::Kind::Text;
            std::string problem;
            auto text = ParseQuoted(words, problem);
            if (!text) return fail(problem);
            e.name = std::move(*text);
            // ParseQuoted has used up the line and refused anything after the closing quote, so
            // the check for extra words below is skipped.
            out.push_back(std::move(e));
            continue;
        } else {
            return fail("unknown event '" + engine::Log::Token(verb) + "'");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected '" + engine::Log::Token(extra) + "'");
        out.push_back(std::move(e));
    }
    return out;
}

void InputScriptPlayer::Feed(engine::Input& input, double timeSec) {
    if (!_error.empty()) return;
    // The release held back by a tap goes out before anything else, so events due in this call
    // follow it in the queue.
    if (_pendingRelease) {
        input.Queue({InputEventType::PointerUp, *_pendingRelease, "", 0});
        _pendingRelease.reset();
    }
    // The allowance covers rounding in a time built by adding frame lengths: ten steps of 0.1 sum
    // to 0.9999999999999999, and an event at 1 is still due then.
    while (_next < _events.size() && _events[_next].timeSec <= timeSec + 1e-9) {
        const ScriptEvent& e = _events[_next++];
        switch (e.kind) {
            case ScriptEvent::Kind::Down: input.Queue({InputEventType::PointerDown, e.position, "", 0}); break;
            case ScriptEvent::Kind::Move: input.Queue({InputEventType::PointerMove, e.position, "", 0}); break;
            case ScriptEvent::Kind::Up: input.Queue({InputEventType::PointerUp, e.position, "", 0}); break;
            case ScriptEvent::Kind::Key:
                input.Queue({InputEventType::KeyDown, {}, e.name, 0});
                input.Queue({InputEventType::KeyUp, {}, e.name, 0});
                break;
            case ScriptEvent::Kind::KeyDown: input.Queue({InputEventType::KeyDown, {}, e.name, 0}); break;
            case ScriptEvent::Kind::KeyUp: input.Queue({InputEventType::KeyUp, {}, e.name, 0}); break;
            case ScriptEvent::Kind::Text: input.Queue({InputEventType::Text, {}, e.name, 0}); break;
            case ScriptEvent::Kind::Tap: {
                // Without a locator, a tap is treated like one whose element was not found.
                auto at = _locator ? _locator(e.name) : std::nullopt;
                if (!at) {
                    // Pressing where a hidden element would be is not what the script asked for.
                    _error = "input script line " + std::to_string(e.line) + ": no visible element named '" +
                             engine::Log::Token(e.name) + "' to tap";
                    engine::Log::Error(_error);
                    return;
                }
                input.Queue({InputEventType::PointerDown, *at, "", 0});
                // Later events wait too, even those already due. With two taps at 3 s, the first
                // call queues press one, the second release one and press two, the third release
                // two.
                _pendingRelease = at;
                return;  // the release goes out next frame so the press is seen on its own
            }
        }
    }
}

}  // namespace dunmarrow
