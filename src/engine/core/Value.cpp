/*
 * Reads a Value's variant without throwing: accessors check which alternative is held and answer a
 * mismatch with false, zero or a shared empty constant, so callers can chain them without testing
 * the type first. Find and ToText build on these accessors, and ToText recurses through nested
 * arrays and objects.
 */
#include "engine/core/Value.h"

#include <sstream>

namespace engine {

namespace {
// The accessors return references to these on a type mismatch, so they need static lifetime; a
// local would dangle.
const std::string EMPTY_STRING;
const Value::Array EMPTY_ARRAY;
const Value::Object EMPTY_OBJECT;
}  // namespace

int64_t Value::AsInt() const {
    if (IsInt()) return std::get<int64_t>(_v);
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (std::holds_alternative<double>(_v)) return static_cast<int64_t>(std::get<double>(_v));
    if (IsBool()) return std::get<bool>(_v) ? 1 : 0;
    return 0;
}

double Value::AsDouble() const {
    if (std::holds_alternative<double>(_v)) return std::get<double>(_v);
    if (IsInt()) return static_cast<double>(std::get<int64_t>(_v));
    return 0.0;
}

const std::string& Value::AsString() const { return IsString() ? std::get<std::string>(_v) : EMPTY_STRING; }
const Value::Array& Value::AsArray() const { return IsArray() ? *std::get<std::shared_ptr<Array>>(_v) : EMPTY_ARRAY; }
const Value::Object& Value::AsObject() const {
    return IsObject() ? *std::get<std::shared_ptr<Object>>(_v) : EMPTY_OBJECT;
}

const Value* Value::Find(const std::string& key) const {
    if (!IsObject()) return nullptr;
    // Linear scan, so the first of duplicate keys wins. The pointer aims into the object's own
    // vector and lasts only as long as that storage.
    for (const auto& [k, v] : AsObject())
        if (k == key) return &v;
    return nullptr;
}

const char* Value::TypeName() const {
    if (IsNull()) return "null";
    if (IsBool()) return "boolean";
    if (IsNumber()) return "number";
    if (IsString()) return "string";
    if (IsArray()) return "array";
    return "object";
}

std::string Value::ToText() const {
    std::ostringstream out;
    // IsInt is tested before IsNumber, which also accepts integers: streamed as a double, 1234567
    // would print as 1.23457e+06.
    if (IsNull()) out << "null";
    else if (IsBool()) out << (AsBool() ? "true" : "false");
    else if (IsInt()) out << AsInt();
    else if (IsNumber()) out << AsDouble();
    else if (IsString()) out << AsString();
    else if (IsArray()) {
        out << '[';
        bool first = true;
        for (const auto& v : AsArray()) {
            if (!first) out << ',';
            first = false;
            out << v.ToText();
        }
        out << ']';
    } else {
        out << '{';
        bool first = true;
        for (const auto& [k, v] : AsObject()) {
            if (!first) out << ',';
            first = false;
            out << k << ':' << v.ToText();
        }
        out << '}';
    }
    return out.str();
}

}  // namespace engine
