#include "engine/assets/JsonReader.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::string Where(size_t line, size_t column) {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

// One linear pass over the text, before the parser, so that a file nested too deep is refused with the
// place where it crosses the limit and nothing downstream ever sees the depth.
bool CheckDepth(const std::string& text, size_t maxDepth, std::string* error) {
    size_t depth = 0, line = 1, column = 0;
    // Brackets inside strings must not count as nesting, so the scan tracks quotes and escapes. In
    // "a\"[" the backslash sets escaped, the next quote is skipped instead of closing the string,
    // and the bracket adds no depth.
    bool inString = false, escaped = false;
    for (char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // The limit itself is allowed: with maxDepth 64 the 64th open container passes and the
            // 65th is refused at its own bracket.
            if (++depth > maxDepth) {
                if (error) *error = Where(line, column) + "nested deeper than " + std::to_string(maxDepth) + " levels";
                return false;
            }
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;  // unbalanced closers are the parser's to report
        }
    }
    return true;
}

// Builds the value with an explicit stack of open containers: no recursion, whatever the input.
class ValueBuilder : public nlohmann::json_sax<Json> {
public:
    explicit ValueBuilder(size_t maxDepth) : _maxDepth(maxDepth) {}

    Value Result;
    std::string Problem;  // set when a handler refused the input

    bool null() override { return Add(Value()); }
    bool boolean(bool b) override { return Add(Value(b)); }
    bool number_integer(number_integer_t i) override { return Add(Value(static_cast<int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        // The parser reports non-negative integers as unsigned. Up to 9223372036854775807 they
        // stay exact as int64_t; from 9223372036854775808 on they become doubles and may lose low
        // digits.
        if (u > static_cast<uint64_t>(INT64_MAX)) return Add(Value(static_cast<double>(u)));
        return Add(Value(static_cast<int64_t>(u)));
    }
    bool number_float(number_float_t d, const string_t& text) override {
        if (!std::isfinite(d)) return Refuse("number " + Log::Token(text) + " is out of range");
        return Add(Value(d));
    }
    bool string(string_t& s) override { return Add(Value(std::move(s))); }
    bool binary(binary_t&) override { return Refuse("binary values are not JSON text"); }

    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& k) override {
        Frame& f = _stack.back();
        // The key has no value yet, so the error points at the object holding it:
        // {"a":{"b":1,"b":2}} is reported at /a. The set keeps its own copy because the key is
        // moved into PendingKey next.
        if (!f.Keys.insert(k).second) return Refuse("duplicate key \"" + Log::Token(k) + "\"", false);
        f.PendingKey = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // Only stored here, because the builder does not have the text needed to turn an offset
        // into a line and column. Returning false makes sax_parse return false instead of
        // throwing.
        SyntaxAt = position;
        Syntax = e.what();
        return false;
    }
    size_t SyntaxAt = 0;
    std::string Syntax;

private:
    // One open container. Only Items or Members is filled, depending on IsObject. PendingKey stays
    // set while the member's value is read, nested containers included, which is what lets Pointer
    // name the path to the current value.
    struct Frame {
        bool IsObject = false;
        Value::Array Items;
        Value::Object Members;
        std::unordered_set<std::string> Keys;
        std::string PendingKey;
    };

    bool Open(bool isObject) {
        if (_stack.size() >= _maxDepth) return Refuse("nested deeper than " + std::to_string(_maxDepth) + " levels");
        _stack.emplace_back();
        _stack.back().IsObject = isObject;
        return true;
    }
    bool Close() {
        // The frame has to leave the stack before Add runs, so that the finished container goes to
        // its parent, or to Result when it was the outermost one.
        Frame f = std::move(_stack.back());
        _stack.pop_back();
        return Add(f.IsObject ? Value(std::move(f.Members)) : Value(std::move(f.Items)));
    }
    bool Add(Value v) {
        if (_stack.empty()) {
            Result = std::move(v);
            return true;
        }
        Frame& f = _stack.back();
        if (f.IsObject) {
            f.Members.emplace_back(std::move(f.PendingKey), std::move(v));
        } else {
            f.Items.push_back(std::move(v));
        }
        return true;
    }
    // The JSON pointer of the value being read (or, for a key, of the object holding it), for errors
    // the parser itself cannot place.
    std::string Pointer(bool ofValue) const {
        // For an array, the number of items already stored is the index of the one being read: in
        // {"a":[1,2,x]} the third element gives /a/2. Keys are escaped as JSON pointers require,
        // so a key "m/n" appears as m~1n.
        std::string out;
        for (size_t i = 0; i < _stack.size(); ++i) {
            const Frame& f = _stack[i];
            if (i + 1 == _stack.size() && !ofValue) break;
            out += '/';
            if (!f.IsObject) {
                out += std::to_string(f.Items.size());
                continue;
            }
            for (char c : f.PendingKey) {
                if (c == '~') out += "~0";
                else if (c == '/') out += "~1";
                else out += c;
            }
        }
        if (out.empty()) out = "/";
        return Log::Token(out, 200);
    }
    bool Refuse(const std::string& why, bool ofValue = true) {
        Problem = Pointer(ofValue) + ": " + why;
        return false;
    }

    size_t _maxDepth;
    std::vector<Frame> _stack;
};

// "line L, column C: malformed JSON: <parser's reason>" from the parser's 1-based stop offset.
std::string SyntaxError(const std::string& text, size_t byte, const std::string& what) {
    size_t stop = byte == 0 ? 0 : std::min(byte - 1, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // Drops the library's exception prefix, since the position is already given by Where. A
    // message with neither phrase is kept whole.
    size_t at = what.find("syntax error");
    if (at == std::string::npos) at = what.find("parse error");
    std::string reason = at == std::string::npos ? what : what.substr(at);
    return Where(line, column) + "malformed JSON: " + reason;
}

}  // namespace

bool JsonReader::Parse(const std::string& text, Value& out, std::string* error, const JsonLimits& limits) {
    if (text.size() > limits.MaxBytes) {
        if (error)
            *error = "line 1, column 1: " + std::to_string(text.size()) + " bytes, more than the limit of " +
                     std::to_string(limits.MaxBytes);
        return false;
    }
    // A NUL byte is never JSON (outside strings it is no token, inside one it must be escaped), and the
    // parser would take one after a complete value as the end of its input, ignoring what follows.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        if (error) *error = SyntaxError(text, nul + 1, "syntax error: a NUL byte");
        return false;
    }
    if (!CheckDepth(text, limits.MaxDepth, error)) return false;
    ValueBuilder builder(limits.MaxDepth);
    try {
        if (Json::sax_parse(text, &builder)) {
            out = std::move(builder.Result);
            return true;
        }
    } catch (const Json::parse_error& e) {
        if (error) *error = SyntaxError(text, e.byte, e.what());
        return false;
    } catch (const std::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    if (error) *error = builder.Problem.empty() ? SyntaxError(text, builder.SyntaxAt, builder.Syntax) : builder.Problem;
    return false;
}

bool JsonReader::Check(const std::string& text, std::string* error, const JsonLimits& limits) {
    Value ignored;
    return Parse(text, ignored, error, limits);
}

}  // namespace engine
