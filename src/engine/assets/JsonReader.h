#pragma once
// JSON text to engine::Value, with syntax errors located by line and column. Keeps authored member
// order so that templates build children and components in the order they were written.
//
// Every loader of content goes through here, so the limits below are what keeps a broken or hostile file
// from taking the game down: nesting deeper than MaxDepth and text longer than MaxBytes are refused
// before anything is built (the value tree and the code that walks it recurse once per level), and a key
// that appears twice in one object is an error rather than a silent "last one wins".
#include <cstddef>
#include <string>

#include "engine/core/Value.h"

namespace engine {

struct JsonLimits {
    // Authored content nests about a dozen levels; 64 leaves ample room and keeps every walk shallow.
    size_t MaxDepth = 64;
    // The largest authored file is about 125 KB.
    size_t MaxBytes = 8u << 20;
};

class JsonReader {
public:
    // False with "line L, column C: <reason>" when the text is not valid JSON or breaks a limit, or with
    // "<JSON pointer>: <reason>" for a duplicate key or a number outside the range of a double.
    static bool Parse(const std::string& text, Value& out, std::string* error, const JsonLimits& limits = {});
    // The same checks without keeping the value, for loaders that read the text with another parser.
    static bool Check(const std::string& text, std::string* error, const JsonLimits& limits = {});
};

}  // namespace engine
