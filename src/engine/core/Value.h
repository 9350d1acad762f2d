#pragma once
// A small JSON-like value: what templates, bound event arguments and delayed calls carry, without
// pulling a JSON library into every header.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>;  // keeps authored member order

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _v(b) {}
    Value(int i) : _v(static_cast<int64_t>(i)) {}
    Value(int64_t i) : _v(i) {}
    Value(double d) : _v(d) {}
    Value(float f) : _v(static_cast<double>(f)) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(Array a) : _v(std::make_shared<Array>(std::move(a))) {}
    Value(Object o) : _v(std::make_shared<Object>(std::move(o))) {}

    bool IsNull() const { return _v.index() == 0; }
    bool IsBool() const { return std::holds_alternative<bool>(_v); }
    bool IsInt() const { return std::holds_alternative<int64_t>(_v); }
    bool IsNumber() const { return IsInt() || std::holds_alternative<double>(_v); }
    bool IsString() const { return std::holds_alternative<std::string>(_v); }
    bool IsArray() const { return std::holds_alternative<std::shared_ptr<Array>>(_v); }
    bool IsObject() const { return std::holds_alternative<std::shared_ptr<Object>>(_v); }

    bool AsBool() const { return IsBool() ? std::get<bool>(_v) : false; }
    int64_t AsInt() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const Array& AsArray() const;
    const Object& AsObject() const;
    // Member of an object, or nullptr.
    const Value* Find(const std::string& key) const;
    // The type's name for error messages ("number", "string", ...).
    const char* TypeName() const;
    // Compact text form, for logs and for passing values by name.
    std::string ToText() const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>>
        _v;
};

}  // namespace engine
