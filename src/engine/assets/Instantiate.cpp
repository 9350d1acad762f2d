/*
 * Builds live objects from a parsed template in two passes. The first pass creates the object tree
 * and its components and queues each field value. The second applies the queue, so a reference can
 * name an object created later in the tree. Both passes share a list of instance roots, and each
 * queued value carries the index of the root its paths are relative to. A root must therefore be
 * in the list before anything is populated under it.
 */
#include "engine/assets/Instantiate.h"

#include <deque>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The object a template's paths are relative to: an instance root, or (scene files) the list of
// top-level objects standing in for the template root.
struct InstanceRoot {
    // Null for scene files; path lookup then starts in tops instead.
    GameObject* root = nullptr;
    std::vector<GameObject*> tops;
    const Template* tpl = nullptr;
};

// With duplicate names the first in list order wins; null when none matches.
GameObject* ChildNamed(const std::vector<GameObject*>& children, const std::string& name) {
    for (GameObject* c : children)
        if (c->name() == name) return c;
    return nullptr;
}

class InstanceContext final : public TemplateFieldContext {
public:
    // Must be set before each Apply, because paths resolve against this root.
    const InstanceRoot* current = nullptr;

    bool Checking() const override { return false; }
    bool CheckRef(const Value& ref, const RefRequirement*, std::string* error) override {
        return ResolveObject(ref, error) != nullptr;
    }
    // Walks the path one segment at a time from the current root. "Path/Inside" first finds the
    // child "Path", then "Inside" among its children. An empty path names the instance root
    // itself.
    GameObject* ResolveObject(const Value& ref, std::string* error) override {
        std::string path;
        if (ref.IsString()) path = ref.AsString();
        else if (const Value* p = ref.Find("$ref"); p && p->IsString()) path = p->AsString();
        else return fields::Fail(error, fields::Expected("reference {\"$ref\": \"Path/Inside\"}", ref)), nullptr;
        if (!current) return fields::Fail(error, "no template instance to resolve '" + path + "' in"), nullptr;
        GameObject* at = current->root;
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            std::string part = path.substr(start, end - start);
            start = end + 1;
            // Skipped segments make "A//B" and "./A/B" equal to "A/B". ".." gets no special
            // treatment and is looked up as a name.
            if (part.empty() || part == ".") continue;
            at = at ? ChildNamed(at->transform().Children(), part) : ChildNamed(current->tops, part);
            if (!at) return fields::Fail(error, "dangling reference '" + path + "': no object '" + part + "'"), nullptr;
        }
        // Reached only when there is no root object and the path held no real segment, such as ""
        // or "." in a scene file.
        if (!at)
            return fields::Fail(error, "reference '" + path + "' names the scene root, which is no object"), nullptr;
        return at;
    }
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        return Resources::LoadResource(kind, path, error);
    }
};

struct PendingField {
    Ref<Component> target;
    // Points into the template, which must stay alive until ApplyFields has run.
    const TemplateFieldValue* value;
    size_t rootIndex;
};

// Keeps the creation scope balanced whatever happens inside it.
class CreationScope {
public:
    explicit CreationScope(Engine& e) : _engine(e) { _engine.BeginCreation(); }
    ~CreationScope() { _engine.EndCreation(); }
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    Engine& _engine;
};

class Builder {
public:
    explicit Builder(Scene& scene) : _scene(scene) {}

    std::deque<InstanceRoot> roots;  // a deque keeps addresses stable while nested instances are added

    GameObject* MakeObject(const TemplateNode& node, Transform* parent) {
        GameObject* o = _scene.CreateObject(node.name, parent);
        if (node.tag != "Untagged") o->SetTag(node.tag);
        o->SetLayer(node.layer);
        Transform& t = o->transform();
        t.SetLocalPosition(node.position);
        if (node.rotation != Vec3(0)) t.SetLocalRotation(math::Euler(node.rotation));
        if (node.scale != Vec3(1)) t.SetLocalScale(node.scale);
        if (!node.active) o->SetActive(false);
        return o;
    }

    // Gives `object` (made from `node`, or from an outer node that instances this template) its
    // components and children. Values are queued: references may name objects made later.
    void Populate(const TemplateNode& node, GameObject& object, size_t rootIndex) {
        // The nested template goes first, so its components exist when this node's overrides look
        // for them. Its values are also queued earlier, so an outer value for the same field is
        // applied later. Nested paths resolve from this object, while the outer node's own paths
        // keep rootIndex. The nested root's name and transform are not applied; the object keeps
        // those of the outer node.
        if (node.nested) {
            roots.push_back({&object, {}, node.nested.get()});
            Populate(node.nested->Root(), object, roots.size() - 1);
        }
        for (const auto& comp : node.components) {
            Component* c = nullptr;
            if (comp.overridesNested)
                for (const auto& existing : object.Components())
                    if (existing->TypeName() == comp.type) {
                        c = existing.get();
                        break;
                    }
            // Also covers an override whose type the nested template did not supply: it becomes a
            // new component.
            if (!c) c = TypeRegistry::Instance().Create(object, comp.type);
            if (!c) {
                Log::Error(roots[rootIndex].tpl->File() + ": " + comp.jsonPath + ": could not create a " + comp.type);
                continue;
            }
            // An override that doesn't mention the enabled state leaves the nested component's
            // state as it was.
            if (comp.setsEnabled || !comp.enabled) c->SetEnabled(comp.enabled);
            for (const auto& fv : comp.fields) _pending.push_back({Ref<Component>(c), &fv, rootIndex});
        }
        for (const auto& child : node.children) {
            GameObject* o = MakeObject(child, &object.transform());
            Populate(child, *o, rootIndex);
        }
    }

    // Applies values in queue order. A failed value is logged and the rest still run.
    void ApplyFields() {
        InstanceContext ctx;
        for (const auto& p : _pending) {
            if (!p.target) continue;
            ctx.current = &roots[p.rootIndex];
            std::string err;
            if (p.value->field->Apply(*p.target, p.value->value, ctx, &err)) continue;
            std::string prefix = roots[p.rootIndex].tpl->File() + ": " + p.value->jsonPath;
            // An error can hold several lines. A line such as "/3: msg" extends the JSON path
            // directly, while a plain "msg" is joined with ": ".
            std::stringstream lines(err);
            for (std::string line; std::getline(lines, line);)
                Log::Error(prefix + (!line.empty() && line[0] == '/' ? line : ": " + line));
        }
        _pending.clear();
    }

private:
    Scene& _scene;
    std::vector<PendingField> _pending;
};

}  // namespace

GameObject* Instantiate(const Template& tpl, Transform* parent, std::optional<Vec3> position,
                        std::optional<Quat> rotation) {
    if (!Engine::HasCurrent()) {
        Log::Error("Instantiate(" + tpl.File() + "): no engine is running");
        return nullptr;
    }
    Engine& engine = Engine::Current();
    Scene& scene = parent ? parent->gameObject().scene() : engine.ActiveScene();
    // Declared before the builder so that creation ends only after all fields have been applied.
    CreationScope scope(engine);
    Builder b(scene);
    GameObject* root = b.MakeObject(tpl.Root(), parent);
    b.roots.push_back({root, {}, &tpl});
    b.Populate(tpl.Root(), *root, 0);
    // Replaces the local position MakeObject took from the template, before any field is applied.
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    b.ApplyFields();
    return root;
}

GameObject* Instantiate(const TemplateRef& tpl, Transform* parent, std::optional<Vec3> position,
                        std::optional<Quat> rotation) {
    if (!tpl) {
        Log::Error("Instantiate: no template (it was missing or refused)");
        return nullptr;
    }
    return Instantiate(*tpl, parent, position, rotation);
}

// Creates the root node's children as top-level objects; the root node itself gets no object, and
// its components are not created. Returns an empty list when no engine is running.
std::vector<GameObject*> InstantiateChildrenInto(const Template& tpl, Scene& scene) {
    std::vector<GameObject*> made;
    if (!Engine::HasCurrent()) {
        Log::Error("Instantiate(" + tpl.File() + "): no engine is running");
        return made;
    }
    CreationScope scope(Engine::Current());
    Builder b(scene);
    b.roots.push_back({nullptr, {}, &tpl});
    for (const auto& child : tpl.Root().children) {
        GameObject* o = b.MakeObject(child, nullptr);
        // All top-level objects are listed before ApplyFields runs, so one can refer to a later
        // sibling by name.
        b.roots[0].tops.push_back(o);
        made.push_back(o);
        b.Populate(child, *o, 0);
    }
    b.ApplyFields();
    return made;
}

}  // namespace engine
