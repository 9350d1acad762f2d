/*
 * Wraps nlohmann/json in checked accessors for strict parsing. ReadFile and ParseText turn a file
 * into a json document; the caller wraps its root in a Node and walks down with At or Require,
 * each step extending the pointer held in Path. Number, Integer, String and the other accessors
 * check the type before they read, and a failed check goes through Fail, which throws LoadFailure
 * with the file and pointer. Nodes borrow the document and the file name, so both must outlive
 * them.
 */
#pragma once
// Internal to the animation loader (not a public header: it brings in nlohmann/json): a JSON value that
// knows its file and JSON pointer, so every check can report where it failed.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/anim/AnimLoader.h"
#include "engine/assets/JsonReader.h"

namespace engine::animjson {

using nlohmann::json;

// Thrown inside the loader only; every public entry point turns it into an AnimLoadError.
struct LoadFailure {
    AnimLoadError Error;
};

// Being noreturn, this lets functions that return a value end on an error call without a dummy
// return.
[[noreturn]] inline void Fail(const std::string& file, const std::string& path, const std::string& message) {
    throw LoadFailure{AnimLoadError{file, path, message}};
}

inline std::string Join(const std::string& path, std::string_view key) { return path + "/" + std::string(key); }
inline std::string Join(const std::string& path, size_t index) { return path + "/" + std::to_string(index); }

inline const char* TypeName(const json& v) { return v.type_name(); }

// A JSON value with its file and pointer, so every check can name where it failed.
struct Node {
    // References into the caller's document and file name; child nodes share them, and only Path
    // is copied and extended.
    const json& V;
    const std::string& File;
    std::string Path;

    [[noreturn]] void Error(const std::string& message) const { Fail(File, Path, message); }

    Node At(std::string_view key) const { return Node{V.at(std::string(key)), File, Join(Path, key)}; }
    Node At(size_t index) const { return Node{V.at(index), File, Join(Path, index)}; }
    // False for anything but an object, so Require reports a missing field there. A field set to
    // null counts as present and then fails its type check.
    bool Has(std::string_view key) const { return V.is_object() && V.contains(std::string(key)); }

    const json& Object(std::initializer_list<std::string_view> allowed) const {
        if (!V.is_object()) Error(std::string("expected an object, found ") + TypeName(V));
        // Optional fields are looked up by name, so a misspelt one would be silently ignored
        // without this walk over the keys.
        for (auto it = V.begin(); it != V.end(); ++it) {
            if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
                Fail(File, Join(Path, it.key()), "unknown field \"" + it.key() + "\"");
            }
        }
        return V;
    }
    Node Require(std::string_view key) const {
        if (!Has(key)) Error("missing field \"" + std::string(key) + "\"");
        return At(key);
    }
    const json& Array() const {
        if (!V.is_array()) Error(std::string("expected an array, found ") + TypeName(V));
        return V;
    }
    float Number() const {
        if (!V.is_number()) Error(std::string("expected a number, found ") + TypeName(V));
        double d = V.get<double>();
        // The limit lies just under the largest float (about 3.4e38), so the cast below cannot
        // overflow to infinity: 1e39 is a valid double but is refused here.
        if (!std::isfinite(d) || std::abs(d) > 3.0e38) Error("number out of range");
        return static_cast<float>(d);
    }
    int Integer() const {
        // The parser stores 2.0 as floating point, so it is refused here although its value is
        // whole.
        if (!V.is_number_integer()) Error(std::string("expected an integer, found ") + TypeName(V));
        auto i = V.get<long long>();
        if (i < INT32_MIN || i > INT32_MAX) Error("integer out of range");
        return static_cast<int>(i);
    }
    bool Bool() const {
        if (!V.is_boolean()) Error(std::string("expected true or false, found ") + TypeName(V));
        return V.get<bool>();
    }
    std::string String() const {
        if (!V.is_string()) Error(std::string("expected a string, found ") + TypeName(V));
        return V.get<std::string>();
    }
    std::string NonEmptyString() const {
        std::string s = String();
        if (s.empty()) Error("must not be empty");
        return s;
    }
};

// The fallback covers only an absent field; a present one of the wrong type is still an error.
inline float OptNumber(const Node& obj, std::string_view key, float fallback) {
    return obj.Has(key) ? obj.At(key).Number() : fallback;
}
inline bool OptBool(const Node& obj, std::string_view key, bool fallback) {
    return obj.Has(key) ? obj.At(key).Bool() : fallback;
}

inline json ParseText(std::string_view text, const std::string& file) {
    // The shared reader's depth, size and duplicate-key checks first: the value walks below recurse.
    std::string problem;
    if (!JsonReader::Check(std::string(text), &problem)) {
        const bool syntax = problem.find("malformed JSON") != std::string::npos;
        Fail(file, "", syntax ? "not valid JSON (" + problem + ")" : problem);
    }
    // Whatever passes the check above but still fails to parse becomes a LoadFailure too, with an
    // empty pointer because no value exists yet.
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        Fail(file, "", std::string("not valid JSON (") + e.what() + ")");
    }
}

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file.string(), "", "cannot open the file");
    std::ostringstream ss;
    // An empty file gives an empty string here, which ParseText then refuses.
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine::animjson
