#pragma once
// The registry of component types: a factory, the editor-set fields templates may set, and the
// methods that template-bound events and delayed calls may name. One registration per type, read by
// the template loader, by the content check and by bound calls.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Value.h"

namespace engine {

// Resolves what a field value refers to while a template is being instantiated (objects by path inside
// the template, other templates and assets by resource path). Implemented by the template loader.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // The object a reference value names ({"$ref": "Path/Inside"}), or nullptr with an error.
    virtual GameObject* ResolveObject(const Value& ref, std::string* error) = 0;
    // Opaque handle to a loaded resource (template, text, controller) named by a resource path.
    virtual std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                        std::string* error) = 0;
};

// One editor-set field of a component type.
class FieldInfo {
public:
    virtual ~FieldInfo() = default;
    const std::string& Name() const { return _name; }
    // A short type description for errors and the content check ("float", "list of int", ...).
    virtual std::string TypeDescription() const = 0;
    // Sets the field on `target` from a template value; false with an error on a wrong type.
    virtual bool Apply(Component& target, const Value& value, FieldContext& ctx, std::string* error) const = 0;

protected:
    explicit FieldInfo(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
};

struct MethodInfo {
    std::string name;
    int arity = 0;
    std::function<void(Component&, const std::vector<Value>&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    uint32_t hooks = 0;
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract bases
    const TypeInfo* base = nullptr;
    std::vector<std::unique_ptr<FieldInfo>> fields;
    std::map<std::string, MethodInfo> methods;

    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

template <class V>
V ValueTo(const Value& v) {
    if constexpr (std::is_same_v<V, bool>) return v.IsBool() ? v.AsBool() : v.AsInt() != 0;
    else if constexpr (std::is_enum_v<V>) return static_cast<V>(v.AsInt());
    else if constexpr (std::is_integral_v<V>) return static_cast<V>(v.AsInt());
    else if constexpr (std::is_floating_point_v<V>) return static_cast<V>(v.AsDouble());
    else if constexpr (std::is_same_v<V, std::string>) return v.IsString() ? v.AsString() : v.ToText();
    else if constexpr (std::is_same_v<V, Value>) return v;
    else static_assert(sizeof(V) == 0, "unsupported bound-method argument type");
}

class TypeRegistry {
public:
    static TypeRegistry& Instance();

    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The most derived registered type of a component.
    const TypeInfo* TypeOf(const Component& c) const;
    std::vector<const TypeInfo*> All() const;

    // Creates a registered component on `object`; nullptr for unknown or abstract types.
    Component* Create(GameObject& object, const std::string& typeName) const;
    // Calls a registered method by name; false (and an error log) when unknown.
    bool Call(Component& target, const std::string& method, const std::vector<Value>& args) const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::map<std::type_index, TypeInfo*> _byType;
};

// Fluent registration: TypeBuilder<Fever>("Fever").Base<Component>().Method("Show", &Fever::Show);
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = std::type_index(typeid(T));
        info->hooks = HookMaskOf<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        _info = &TypeRegistry::Instance().Add(std::move(info));
    }
    template <class B>
    TypeBuilder& Base() {
        _info->base = TypeRegistry::Instance().Find(std::type_index(typeid(B)));
        return *this;
    }
    TypeBuilder& AddField(std::unique_ptr<FieldInfo> field) {
        _info->fields.push_back(std::move(field));
        return *this;
    }
    template <class R, class C, class... A>
    TypeBuilder& Method(const std::string& name, R (C::*fn)(A...)) {
        MethodInfo m;
        m.name = name;
        m.arity = sizeof...(A);
        m.call = [fn](Component& target, const std::vector<Value>& args) {
            auto& self = static_cast<C&>(static_cast<T&>(target));
            CallWith(self, fn, args, std::index_sequence_for<A...>{});
        };
        _info->methods[name] = std::move(m);
        return *this;
    }
    TypeInfo& Info() { return *_info; }

private:
    template <class C, class R, class... A, size_t... I>
    static void CallWith(C& self, R (C::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
        (self.*fn)(ValueTo<std::decay_t<A>>(I < args.size() ? args[I] : Value())...);
    }
    TypeInfo* _info;
};

}  // namespace engine
