#include "engine/assets/JsonReader.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

Value ToValue(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(j.get<bool>());
        case Json::value_t::number_integer: return Value(j.get<int64_t>());
        case Json::value_t::number_unsigned: {
            auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT64_MAX)) return Value(static_cast<double>(u));
            return Value(static_cast<int64_t>(u));
        }
        case Json::value_t::number_float: return Value(j.get<double>());
        case Json::value_t::string: return Value(j.get<std::string>());
        case Json::value_t::array: {
            Value::Array a;
            a.reserve(j.size());
            for (const auto& item : j) a.push_back(ToValue(item));
            return Value(std::move(a));
        }
        case Json::value_t::object: {
            Value::Object o;
            o.reserve(j.size());
            for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), ToValue(it.value()));
            return Value(std::move(o));
        }
        default: return Value();
    }
}

}  // namespace

bool JsonReader::Parse(const std::string& text, Value& out, std::string* error) {
    try {
        out = ToValue(Json::parse(text));
        return true;
    } catch (const Json::parse_error& e) {
        // e.byte is the 1-based offset of the character the parser stopped at.
        size_t stop = e.byte == 0 ? 0 : std::min(e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < stop; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        size_t at = what.find("syntax error");
        if (at == std::string::npos) at = what.find("parse error");
        std::string reason = at == std::string::npos ? what : what.substr(at);
        if (error) *error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": malformed JSON: " + reason;
        return false;
    } catch (const std::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
        return false;
    }
}

}  // namespace engine
