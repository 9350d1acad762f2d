/*
 * Describes component types by name and by C++ type, and uses the descriptions to create
 * components and call their methods. Field and method lookups start at the given type and walk up
 * its bases, so a derived entry hides a base entry of the same name. A bound call picks a live
 * component whose base chain holds the named type, then passes it to the registry, which looks the
 * method up again from that component's own type.
 */
#include "engine/core/Reflection.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f->Name() == n) return f.get();
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& n) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        auto it = t->methods.find(n);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    auto& slot = _byName[info->name];
    if (slot) {
        // Registering twice (e.g. two test binaries' static setup) replaces the earlier entry.
        _byType.erase(slot->type);
    }
    // Frees any earlier entry of this name. Its type key has to be gone by now, because _byType
    // only borrows the pointer.
    slot = std::move(info);
    _byType[slot->type] = slot.get();
    return *slot;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Component& c) const {
    if (!c.TypeName().empty())
        if (const TypeInfo* t = Find(c.TypeName())) return t;
    // This matches the exact dynamic type: a subclass that was not registered gives null, even if
    // its base was.
    return Find(std::type_index(typeid(c)));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : _byName) out.push_back(info.get());
    return out;
}

Component* TypeRegistry::Create(GameObject& object, const std::string& typeName) const {
    const TypeInfo* info = Find(typeName);
    // Abstract bases are registered without a factory, so they fail here just like unknown names.
    if (!info || !info->factory) return nullptr;
    return object.AddComponentInstance(info->factory(), info->hooks, info->name);
}

bool TypeRegistry::Call(Component& target, const std::string& method, const std::vector<Value>& args) const {
    const TypeInfo* info = TypeOf(target);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error("No registered method '" + method + "' on " + (info ? info->name : std::string("component")) +
                   " of '" + target.name() + "'");
        return false;
    }
    // Arity is not checked here. Missing arguments are converted from a default Value and extra
    // ones are ignored.
    m->call(target, args);
    return true;
}

bool InvokePersistentCall(const PersistentCall& call) {
    if (!call.target) {
        Log::Warning("Bound call " + call.component + "." + call.method + " skipped: its target is gone");
        return false;
    }
    GameObject& go = *call.target;
    if (call.component == "GameObject") {
        // The object itself: SetActive is the one bound method objects have.
        if (call.method == "SetActive") {
            // Without an argument this deactivates the object.
            go.SetActive(!call.args.empty() && ValueTo<bool>(call.args[0]));
            return true;
        }
        Log::Error("No bound method GameObject." + call.method);
        return false;
    }
    // An unregistered name gives null, which no t in the loop equals, so the call ends in the
    // error below.
    const TypeInfo* wanted = TypeRegistry::Instance().Find(call.component);
    for (const auto& c : go.Components()) {
        if (!c->IsAlive()) continue;
        // Walking up the bases lets a call bound to a base type reach a derived component. The
        // first match ends the search, even when Call then fails.
        for (const TypeInfo* t = TypeRegistry::Instance().TypeOf(*c); t; t = t->base)
            if (t == wanted) return TypeRegistry::Instance().Call(*c, call.method, call.args);
    }
    Log::Error("Bound call " + call.component + "." + call.method + ": no such component on '" + go.name() + "'");
    return false;
}

}  // namespace engine
