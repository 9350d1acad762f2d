#pragma once
// Editor-set fields of component types and the codecs that read them from template values.
//
//   engine::Register<Mover>("Mover")
//       .Field("Speed", &Mover::Speed)          // code default: Mover::Speed's initializer
//       .Field("Target", &Mover::Target)        // Ref<GameObject>: {"$ref": "Path/Inside"}
//       .Method("Stop", &Mover::Stop);
//
// A field's type picks its FieldCodec<T>. Codecs exist for bool, integers, float, double, std::string,
// enums (numbers, or names when EnumNames<E> is specialised), Vec2/Vec3/Vec4/Color/Quat, std::vector of
// any codec type, Ref<GameObject>/Ref<SomeComponent>, Event<...> (template-bound calls), TemplateRef
// (another template by resource path) and plain structs registered with StructFields<T>::Define.
// Other modules add kinds by specialising FieldCodec<T> with
//   static bool Read(const Value&, T&, FieldContext&, std::string* error);
//   static std::string Describe();
// Codecs run twice per value: once while the template is checked (the context's Checking() is true, no
// objects exist; references are checked against the parsed tree) and once per instantiation.
// Errors may start with "/segment" to extend the JSON path (list indices, struct members).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

namespace engine {

class Template;
// A parsed, immutable template, shared by the resource cache and every field that names it.
using TemplateRef = std::shared_ptr<const Template>;

// What a reference must point at when it is checked: a component of a C++ type (Ref<T>) or of a
// registered type name (bound events).
struct RefRequirement {
    std::type_index type = std::type_index(typeid(void));
    std::function<bool(const Component&)> isA;  // fallback for types outside the registry's base chains
    std::string typeName;                       // registered name; used when `isA` is empty
};

// The template loader's context: adds the check mode to the core FieldContext.
class TemplateFieldContext : public FieldContext {
public:
    // True while a template is being validated: no objects exist, only the parsed tree.
    virtual bool Checking() const = 0;
    // Check mode: whether `ref` ({"$ref": path} or a path string) names a node of the template, and,
    // with a requirement, whether that node carries a matching component.
    virtual bool CheckRef(const Value& ref, const RefRequirement* requirement, std::string* error) = 0;
};

// ---- helpers shared by the codecs (Fields.cpp) ----
namespace fields {
inline bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
// "expected <what>, got <type of v>"
std::string Expected(const std::string& what, const Value& v);
// Extends an inner error with one JSON path segment: "/3" + (": msg" or "/deeper: msg"). An error may
// carry several errors as lines; each line is extended.
std::string Nest(const std::string& segment, const std::string& inner);
// Appends one error (line) to a collection of them.
void Collect(std::string& all, const std::string& one);
// " (did you mean: a, b?)" for names close to `name`, otherwise " (known: ...)" for short lists.
std::string CloseNames(const std::string& name, const std::vector<std::string>& candidates);
// Registered name of a C++ type, or a readable fallback.
std::string TypeNameOf(std::type_index type);
// True when the context is a template context in check mode.
bool IsChecking(FieldContext& ctx);
// Reads 'n' numbers of an array whose size is in [minCount, maxCount]; returns the count read.
bool ReadNumbers(const Value& v, float* out, size_t minCount, size_t maxCount, size_t* count, std::string* error);
bool ReadColor(const Value& v, Vec4& out, std::string* error);
// A reference to an object: null, or {"$ref": path}. Resolves (or checks) it.
bool ReadObjectRef(const Value& v, const RefRequirement* requirement, FieldContext& ctx, GameObject** out,
                   std::string* error);
// Template-bound calls: validates one call entry against the registry and the template.
bool ReadBoundCalls(const Value& v, FieldContext& ctx, std::vector<PersistentCall>& out, std::string* error);
bool ReadTemplateRef(const Value& v, FieldContext& ctx, TemplateRef& out, std::string* error);
}  // namespace fields

// Specialise with `static const std::vector<std::pair<std::string, E>>& Values();` to let templates
// name enum values ("Mode": "Chase") as well as number them.
template <class E>
struct EnumNames {};

template <class E>
concept HasEnumNames = requires {
    EnumNames<E>::Values();
};

// ---- plain records ----

// One member of a plain record registered with StructFields.
template <class S>
class StructMember {
public:
    virtual ~StructMember() = default;
    const std::string& Name() const { return _name; }
    virtual std::string TypeDescription() const = 0;
    virtual bool Read(const Value& v, S& target, FieldContext& ctx, std::string* error) const = 0;

protected:
    explicit StructMember(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

// The field list of a plain record type, used wherever a field of type S or std::vector<S> appears:
//   engine::StructFields<EffectorVal>::Define("EffectorVal",
//       engine::Field("Reach", &EffectorVal::Reach), engine::Field("Curve", &EffectorVal::Curve));
template <class S>
class StructFields {
public:
    template <class... F>
    static void Define(const std::string& name, F&&... members) {
        State().name = name;
        State().members.clear();
        (State().members.push_back(std::forward<F>(members)), ...);
    }
    static bool Registered() { return !State().name.empty(); }
    static const std::string& Name() { return State().name; }
    static const std::vector<std::unique_ptr<StructMember<S>>>& Members() { return State().members; }

private:
    struct Data {
        std::string name;
        std::vector<std::unique_ptr<StructMember<S>>> members;
    };
    static Data& State() {
        static Data data;
        return data;
    }
};

// ---- codecs ----

// The default codec: a plain record registered with StructFields<T>.
template <class T>
struct FieldCodec {
    static_assert(std::is_class_v<T>, "no FieldCodec for this field type: specialise engine::FieldCodec<T>");
    static std::string Describe() { return StructFields<T>::Registered() ? StructFields<T>::Name() : "record"; }
    static bool Read(const Value& v, T& out, FieldContext& ctx, std::string* error) {
        if (!StructFields<T>::Registered())
            return fields::Fail(error, "this record type has no registered fields (StructFields<T>::Define)");
        if (!v.IsObject()) return fields::Fail(error, fields::Expected("object (" + Describe() + ")", v));
        std::string all;
        for (const auto& [key, value] : v.AsObject()) {
            const StructMember<T>* member = nullptr;
            for (const auto& m : StructFields<T>::Members())
                if (m->Name() == key) member = m.get();
            std::string err;
            if (!member) {
                std::vector<std::string> names;
                for (const auto& m : StructFields<T>::Members()) names.push_back(m->Name());
                err = "unknown field '" + key + "' of " + Describe() + fields::CloseNames(key, names);
            } else if (member->Read(value, out, ctx, &err)) {
                continue;
            }
            fields::Collect(all, fields::Nest(key, err));
        }
        return all.empty() ? true : fields::Fail(error, all);
    }
};

template <>
struct FieldCodec<bool> {
    static std::string Describe() { return "boolean"; }
    static bool Read(const Value& v, bool& out, FieldContext&, std::string* error) {
        if (!v.IsBool()) return fields::Fail(error, fields::Expected("boolean", v));
        out = v.AsBool();
        return true;
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldCodec<T> {
    static std::string Describe() { return "integer"; }
    static bool Read(const Value& v, T& out, FieldContext&, std::string* error) {
        if (!v.IsNumber()) return fields::Fail(error, fields::Expected("integer", v));
        if (v.IsInt()) {
            if (!std::in_range<T>(v.AsInt())) return fields::Fail(error, "integer " + v.ToText() + " is out of range");
            out = static_cast<T>(v.AsInt());
            return true;
        }
        double d = v.AsDouble();
        // Range first: converting an out-of-range double to an integer is undefined.
        if (!(d >= static_cast<double>(std::numeric_limits<T>::lowest()) &&
              d <= static_cast<double>(std::numeric_limits<T>::max()) && std::abs(d) < 9.2e18))
            return fields::Fail(error, "integer " + v.ToText() + " is out of range");
        if (d != std::trunc(d)) return fields::Fail(error, "expected integer, got " + v.ToText());
        out = static_cast<T>(v.AsInt());
        return true;
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static std::string Describe() { return "number"; }
    static bool Read(const Value& v, T& out, FieldContext&, std::string* error) {
        if (!v.IsNumber()) return fields::Fail(error, fields::Expected("number", v));
        out = static_cast<T>(v.AsDouble());
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static std::string Describe() { return "string"; }
    static bool Read(const Value& v, std::string& out, FieldContext&, std::string* error) {
        if (!v.IsString()) return fields::Fail(error, fields::Expected("string", v));
        out = v.AsString();
        return true;
    }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static std::string Describe() {
        if constexpr (HasEnumNames<E>) {
            std::string names;
            for (const auto& [name, value] : EnumNames<E>::Values()) names += (names.empty() ? "" : "|") + name;
            return "enum (" + names + ")";
        } else {
            return "enum (integer)";
        }
    }
    static bool Read(const Value& v, E& out, FieldContext& ctx, std::string* error) {
        if constexpr (HasEnumNames<E>) {
            if (v.IsString()) {
                std::vector<std::string> names;
                for (const auto& [name, value] : EnumNames<E>::Values()) {
                    if (name == v.AsString()) {
                        out = value;
                        return true;
                    }
                    names.push_back(name);
                }
                return fields::Fail(error,
                                    "unknown value '" + v.AsString() + "'" + fields::CloseNames(v.AsString(), names));
            }
        }
        if (!v.IsNumber()) return fields::Fail(error, fields::Expected(Describe(), v));
        std::underlying_type_t<E> raw{};
        if (!FieldCodec<std::underlying_type_t<E>>::Read(v, raw, ctx, error)) return false;
        out = static_cast<E>(raw);
        return true;
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string Describe() { return "[x, y]"; }
    static bool Read(const Value& v, Vec2& out, FieldContext&, std::string* error) {
        float f[2];
        if (!fields::ReadNumbers(v, f, 2, 2, nullptr, error)) return false;
        out = Vec2(f[0], f[1]);
        return true;
    }
};

template <>
struct FieldCodec<Vec3> {
    static std::string Describe() { return "[x, y, z]"; }
    static bool Read(const Value& v, Vec3& out, FieldContext&, std::string* error) {
        float f[3];
        if (!fields::ReadNumbers(v, f, 3, 3, nullptr, error)) return false;
        out = Vec3(f[0], f[1], f[2]);
        return true;
    }
};

// Vec4 and Color are one type: [r, g, b], [r, g, b, a] (alpha 1 when left out) or "#RRGGBB[AA]".
template <>
struct FieldCodec<Vec4> {
    static std::string Describe() { return "colour ([r, g, b(, a)] or \"#RRGGBB[AA]\")"; }
    static bool Read(const Value& v, Vec4& out, FieldContext&, std::string* error) {
        return fields::ReadColor(v, out, error);
    }
};

// Euler degrees [x, y, z] (applied z, x, y) or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quat> {
    static std::string Describe() { return "rotation (Euler degrees [x, y, z] or [x, y, z, w])"; }
    static bool Read(const Value& v, Quat& out, FieldContext&, std::string* error) {
        float f[4];
        size_t n = 0;
        if (!fields::ReadNumbers(v, f, 3, 4, &n, error)) return false;
        if (n == 3) {
            out = math::Euler(Vec3(f[0], f[1], f[2]));
            return true;
        }
        Quat q(f[3], f[0], f[1], f[2]);
        float len = glm::length(q);
        if (len < 1e-6f) return fields::Fail(error, "a quaternion of zero length is no rotation");
        out = q / len;
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Describe() { return "list of " + FieldCodec<T>::Describe(); }
    static bool Read(const Value& v, std::vector<T>& out, FieldContext& ctx, std::string* error) {
        if (!v.IsArray()) return fields::Fail(error, fields::Expected(Describe(), v));
        std::vector<T> items;
        items.reserve(v.AsArray().size());
        std::string all;
        for (size_t i = 0; i < v.AsArray().size(); ++i) {
            T item{};
            std::string err;
            if (!FieldCodec<T>::Read(v.AsArray()[i], item, ctx, &err))
                fields::Collect(all, fields::Nest(std::to_string(i), err));
            items.push_back(std::move(item));
        }
        if (!all.empty()) return fields::Fail(error, all);
        out = std::move(items);
        return true;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Describe() {
        if constexpr (std::is_same_v<T, GameObject>) return "object reference ({\"$ref\": path})";
        else return "reference to " + fields::TypeNameOf(typeid(T)) + " ({\"$ref\": path})";
    }
    static bool Read(const Value& v, Ref<T>& out, FieldContext& ctx, std::string* error) {
        GameObject* object = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            if (!fields::ReadObjectRef(v, nullptr, ctx, &object, error)) return false;
            out = Ref<GameObject>(object);
        } else {
            static_assert(std::is_base_of_v<Component, T>, "Ref fields name objects or components");
            RefRequirement req;
            req.type = std::type_index(typeid(T));
            req.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            if (!fields::ReadObjectRef(v, &req, ctx, &object, error)) return false;
            if (!object) {
                out = Ref<T>();
                return true;
            }
            T* component = object->GetComponent<T>();
            if (!component)
                return fields::Fail(error,
                                    "'" + object->name() + "' has no " + fields::TypeNameOf(typeid(T)) + " component");
            out = Ref<T>(component);
        }
        return true;
    }
};

// Template-bound listeners: [{"target": path, "component": Type, "method": name, "args": [...]}].
// Reading replaces the event's template-bound listeners (overrides win over the nested template's).
template <class... A>
struct FieldCodec<Event<A...>> {
    static std::string Describe() { return "list of bound calls"; }
    static bool Read(const Value& v, Event<A...>& out, FieldContext& ctx, std::string* error) {
        std::vector<PersistentCall> calls;
        if (!fields::ReadBoundCalls(v, ctx, calls, error)) return false;
        if (fields::IsChecking(ctx)) return true;
        Event<A...> fresh;
        for (auto& call : calls) fresh.AddPersistentListener(std::move(call));
        out = std::move(fresh);
        return true;
    }
};

// Another template by resource path: "arena/cell" or {"$template": "arena/cell"}; null for none.
template <>
struct FieldCodec<TemplateRef> {
    static std::string Describe() { return "template (resource path)"; }
    static bool Read(const Value& v, TemplateRef& out, FieldContext& ctx, std::string* error) {
        return fields::ReadTemplateRef(v, ctx, out, error);
    }
};

// ---- field objects ----

// A FieldInfo that can also check a value without a component (the template loader's check pass).
class CheckedField : public FieldInfo {
public:
    virtual bool Check(const Value& value, FieldContext& ctx, std::string* error) const = 0;

protected:
    using FieldInfo::FieldInfo;
};

template <class C, class M>
class ComponentField final : public CheckedField {
public:
    ComponentField(std::string name, M C::*member) : CheckedField(std::move(name)), _member(member) {}
    std::string TypeDescription() const override { return FieldCodec<M>::Describe(); }
    bool Apply(Component& target, const Value& value, FieldContext& ctx, std::string* error) const override {
        C* self = dynamic_cast<C*>(&target);
        if (!self) return fields::Fail(error, "field '" + Name() + "' applied to a component of another type");
        return FieldCodec<M>::Read(value, self->*_member, ctx, error);
    }
    bool Check(const Value& value, FieldContext& ctx, std::string* error) const override {
        M scratch{};
        return FieldCodec<M>::Read(value, scratch, ctx, error);
    }

private:
    M C::*_member;
};

template <class S, class M>
class RecordField final : public StructMember<S> {
public:
    RecordField(std::string name, M S::*member) : StructMember<S>(std::move(name)), _member(member) {}
    std::string TypeDescription() const override { return FieldCodec<M>::Describe(); }
    bool Read(const Value& v, S& target, FieldContext& ctx, std::string* error) const override {
        return FieldCodec<M>::Read(v, target.*_member, ctx, error);
    }

private:
    M S::*_member;
};

// Field("Speed", &Mover::Speed): a component field (FieldInfo) or, for a plain record, a StructMember.
template <class C, class M>
auto Field(std::string name, M C::*member) {
    if constexpr (std::is_base_of_v<Component, C>)
        return std::unique_ptr<FieldInfo>(std::make_unique<ComponentField<C, M>>(std::move(name), member));
    else return std::unique_ptr<StructMember<C>>(std::make_unique<RecordField<C, M>>(std::move(name), member));
}

// Registration with fields in one chain: Register<Mover>("Mover").Base<Component>().Field(...).Method(...).
template <class T>
class ComponentType {
public:
    explicit ComponentType(const std::string& name) : _builder(name) {}
    template <class B>
    ComponentType& Base() {
        _builder.template Base<B>();
        return *this;
    }
    template <class C, class M>
    ComponentType& Field(const std::string& name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or its bases");
        _builder.AddField(std::make_unique<ComponentField<T, M>>(name, static_cast<M T::*>(member)));
        return *this;
    }
    ComponentType& AddField(std::unique_ptr<FieldInfo> field) {
        _builder.AddField(std::move(field));
        return *this;
    }
    template <class R, class C, class... A>
    ComponentType& Method(const std::string& name, R (C::*fn)(A...)) {
        _builder.Method(name, fn);
        return *this;
    }
    TypeInfo& Info() { return _builder.Info(); }

private:
    TypeBuilder<T> _builder;
};

template <class T>
ComponentType<T> Register(const std::string& name) {
    return ComponentType<T>(name);
}

}  // namespace engine
