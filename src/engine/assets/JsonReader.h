#pragma once
// JSON text to engine::Value, with syntax errors located by line and column. Keeps authored member
// order so that templates build children and components in the order they were written.
#include <string>

#include "engine/core/Value.h"

namespace engine {

class JsonReader {
public:
    // False with "line L, column C: <reason>" when the text is not valid JSON.
    static bool Parse(const std::string& text, Value& out, std::string* error);
};

}  // namespace engine
