/*
 * Ties an animation runtime to a scene object: it loads controllers and avatars through the
 * resource system, finds the targets the runtime asks for, and passes animation events to
 * component methods. Creation binds the runtime before applying the controller, enabling puts the
 * animator on the AnimatorSystem's list, and that system's Tick calls then drive the runtime.
 * Property resolvers are shared by all animators, while the cached avatar and the record of
 * unreceived events belong to one. An event handler may destroy the animator, so event delivery
 * watches its own life.
 */
#include "engine/anim/scene/Animator.h"

#include <exception>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/anim/AnimLoader.h"
#include "engine/anim/scene/AnimatorSystem.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace engine {
namespace {

constexpr const char* CONTROLLER_KIND = "anim";
constexpr const char* AVATAR_KIND = "anim-avatar";

// One table for all animators. As a function-local static it is built on first use, so a resolver
// can be registered even while other statics are still being initialised.
std::map<AnimProperty, std::vector<Animator::PropertyResolver>>& Resolvers() {
    static std::map<AnimProperty, std::vector<Animator::PropertyResolver>> resolvers;
    return resolvers;
}

// "anim/fighter" -> "anim/fighter.controller", so the resource root reads anim/fighter.controller.json.
std::string WithSuffix(const std::string& path, const std::string& suffix) {
    // A path that already ends in the suffix is returned unchanged, so "anim/fighter" and
    // "anim/fighter.controller" name the same resource.
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
        return path;
    return path + suffix;
}

// Searches depth first and never tests the root itself. A child's whole subtree is searched before
// its next sibling, so a match deep under the first child wins over a direct second child of that
// name. A dead child is skipped together with everything below it.
Transform* FindNamed(const Transform& root, const std::string& name) {
    for (GameObject* child : root.Children()) {
        if (!child->IsAlive()) continue;
        if (child->name() == name) return &child->transform();
        if (Transform* t = FindNamed(child->transform(), name)) return t;
    }
    return nullptr;
}

// The targets work on raw pointers to the object and its transform, so each one also gets a watch
// on the object's life. A property not handled here yields an invalid target.
AnimTarget BuiltInTarget(GameObject& object, AnimProperty property) {
    Transform* t = &object.transform();
    GameObject* o = &object;
    LifeWatch watch(object.Life());
    switch (property) {
        case AnimProperty::LocalPosition:
        case AnimProperty::LocalRotation:
        case AnimProperty::LocalScale: return AnimTarget::OfTransform(*t, property, watch);
        case AnimProperty::Active:
            return AnimTarget::OfBool([o] { return o->activeSelf(); },
                                      [o](bool on) {
                                          // Setting the same flag every update must not re-deliver OnEnable.
                                          if (o->activeSelf() != on) o->SetActive(on);
                                      },
                                      watch);
        default: return {};
    }
}

}  // namespace

Animator::~Animator() {
    // The runtime keeps a pointer to us as its bindings; drop it before our AnimBindings part goes.
    _runtime.SetBindings(nullptr);
}

void Animator::RegisterType() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a nested call returns at once.
    done = true;
    Resources::RegisterKind(
        CONTROLLER_KIND,
        [](const std::string& text, const std::string& file, std::string* error) -> std::shared_ptr<const void> {
            // The controller file's own directory is passed along as the third argument; the
            // avatar parser below needs none.
            auto r = AnimLoader::ParseController(text, file, std::filesystem::path(file).parent_path());
            if (!r.Ok()) {
                if (error) *error = r.Error ? r.Error->ToString() : file + ": could not load controller";
                return nullptr;
            }
            // The result is stored as a pointer to const void, so the kind string alone tells its
            // real type. SetController and LoadAvatar cast back according to the kind they ask
            // for; a change of type here must be made there too.
            return r.Value;
        });
    Resources::RegisterKind(
        AVATAR_KIND,
        [](const std::string& text, const std::string& file, std::string* error) -> std::shared_ptr<const void> {
            auto r = AnimLoader::ParseAvatar(text, file);
            if (!r.Ok()) {
                if (error) *error = r.Error ? r.Error->ToString() : file + ": could not load avatar";
                return nullptr;
            }
            return r.Value;
        });
    // The casts on Play, SetTrigger and the setters pick the overload that takes a name, since the
    // address of an overloaded method is otherwise ambiguous.
    engine::Register<Animator>("Animator")
        .Field("Controller", &Animator::Controller)
        .Field("Avatar", &Animator::Avatar)
        .Field("Speed", &Animator::Speed)
        .Field("ApplyRootMotion", &Animator::ApplyRootMotion)
        .Field("UnscaledTime", &Animator::UnscaledTime)
        .Method("Play", static_cast<bool (Animator::*)(const std::string&)>(&Animator::Play))
        .Method("SetTrigger", static_cast<bool (Animator::*)(const std::string&)>(&Animator::SetTrigger))
        .Method("ResetTrigger", &Animator::ResetTrigger)
        .Method("SetBool", static_cast<bool (Animator::*)(const std::string&, bool)>(&Animator::SetBool))
        .Method("SetFloat", static_cast<bool (Animator::*)(const std::string&, float)>(&Animator::SetFloat))
        .Method("SetInteger", static_cast<bool (Animator::*)(const std::string&, int)>(&Animator::SetInteger))
        .Method("SetSpeed", &Animator::SetSpeed)
        .Method("SetController", &Animator::SetController)
        .Method("Rebind", &Animator::Rebind);
}

bool Animator::RegisterPropertyResolver(const std::string& propertyName, PropertyResolver resolver) {
    auto property = PropertyFromName(propertyName);
    if (!property) {
        Log::Error("Animator::RegisterPropertyResolver: unknown animated property '" + propertyName + "'");
        return false;
    }
    RegisterPropertyResolver(*property, std::move(resolver));
    return true;
}

void Animator::RegisterPropertyResolver(AnimProperty property, PropertyResolver resolver) {
    // An empty std::function is dropped here, because calling it in Resolve would throw.
    if (resolver) Resolvers()[property].push_back(std::move(resolver));
}

void Animator::ClearPropertyResolvers() { Resolvers().clear(); }

bool Animator::SetController(const std::string& resourcePath) {
    RegisterType();
    // The field is updated before loading, so it names the requested path even when the load
    // fails.
    Controller = resourcePath;
    if (resourcePath.empty()) {
        _runtime.SetController(nullptr);
        return true;
    }
    std::string error;
    auto loaded = std::static_pointer_cast<const AnimatorController>(
        Resources::LoadResource(CONTROLLER_KIND, WithSuffix(resourcePath, ".controller"), &error));
    if (!loaded) {
        Log::Error("Animator on '" + name() + "': controller '" + resourcePath + "': " + error);
        _runtime.SetController(nullptr);
        return false;
    }
    // Binding comes before the controller is handed over, which also covers a call made before
    // OnCreate. OnCreate then finds a controller in place and does not load a second time.
    Bind();
    _runtime.SetSpeed(Speed);
    _runtime.SetController(std::move(loaded));
    return true;
}

bool Animator::Play(const std::string& state) { return _runtime.Play(state); }

bool Animator::Play(const std::string& state, int layer, float normalizedTime) {
    return _runtime.Play(state, layer, normalizedTime);
}

bool Animator::CrossFade(const std::string& state, float durationSec) { return _runtime.CrossFade(state, durationSec); }

bool Animator::LoadAvatar() {
    if (Avatar.empty()) {
        _avatar.reset();
        _loadedAvatar.clear();
        return false;
    }
    // The cache is keyed by path, so assigning a new Avatar takes effect at the next bone query. A
    // failed load leaves _avatar null, and the next query tries again.
    if (_avatar && _loadedAvatar == Avatar) return true;
    RegisterType();
    std::string error;
    _avatar = std::static_pointer_cast<const HumanoidAvatar>(
        Resources::LoadResource(AVATAR_KIND, WithSuffix(Avatar, ".avatar"), &error));
    _loadedAvatar = Avatar;
    if (!_avatar) Log::Error("Animator on '" + name() + "': avatar '" + Avatar + "': " + error);
    return _avatar != nullptr;
}

// A loaded avatar is decisive: if it does not map the bone, the result is nullptr, with no search
// by name. The name search serves animators whose Avatar is empty or could not be loaded.
Transform* Animator::GetBoneTransform(HumanoidBone bone) const {
    std::string_view boneName = HumanoidBoneName(bone);
    if (boneName.empty()) return nullptr;
    // The const_cast is there because LoadAvatar fills the cache members from this const query.
    if (const_cast<Animator*>(this)->LoadAvatar()) {
        auto path = _avatar->PathOf(bone);
        return path ? gameObject().transform().Find(*path) : nullptr;
    }
    return FindNamed(gameObject().transform(), std::string(boneName));
}

void Animator::Tick(float dtSec, float unscaledDtSec) {
    if (!HasController()) return;
    // Speed is a public field that can be written directly, so it is copied to the runtime at each
    // tick.
    _runtime.SetSpeed(Speed);
    _runtime.Update(UnscaledTime ? unscaledDtSec : dtSec);
}

AnimTarget Animator::Resolve(const std::string& path, AnimProperty property) {
    Transform* t = gameObject().transform().Find(path);
    if (!t || !t->gameObject().IsAlive()) return {};
    GameObject& object = t->gameObject();
    auto it = Resolvers().find(property);
    if (it != Resolvers().end()) {
        // Walks from the newest resolver to the oldest and stops at the first valid target, so a
        // later registration overrides an earlier one and also the built-in binding.
        for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {
            AnimTarget target = (*r)(object, property);
            if (target.Valid()) return target;
        }
    }
    return BuiltInTarget(object, property);
}

// Calls the named method on each component of this object that has it. The argument is passed as a
// string, int or float; a method of arity 0 gets an empty list instead, so a handler may ignore
// the event's argument.
void Animator::FireEvent(const std::string& functionName, const AnimEventArg& arg) {
    std::vector<Value> args;
    if (const auto* s = std::get_if<std::string>(&arg)) args.emplace_back(*s);
    else if (const auto* i = std::get_if<int>(&arg)) args.emplace_back(*i);
    else if (const auto* f = std::get_if<float>(&arg)) args.emplace_back(*f);

    // Handlers may add or destroy components (or this whole object): walk weak handles to a snapshot.
    std::vector<Ref<Component>> targets;
    for (const auto& c : gameObject().Components()) targets.emplace_back(c.get());
    LifeWatch self(Life());
    bool received = false;
    for (const Ref<Component>& ref : targets) {
        // An earlier handler may have destroyed this animator, so its life is checked before the
        // next receiver is looked at.
        if (!self.Alive()) return;
        Component* c = ref.Get();
        if (!c) continue;
        const TypeInfo* info = TypeRegistry::Instance().TypeOf(*c);
        const MethodInfo* method = info ? info->FindMethod(functionName) : nullptr;
        if (!method) continue;
        received = true;
        try {
            method->call(*c, method->arity == 0 ? std::vector<Value>{} : args);
        } catch (const std::exception& e) {
            // One failing handler must not stop the animation or the other receivers.
            Log::Exception(e);
        }
    }
    // Life is tested first because _unreceived and name() belong to this object. The set insertion
    // succeeds once per name, which keeps a looping clip from repeating the warning.
    if (!received && self.Alive() && _unreceived.insert(functionName).second)
        Log::Warning("Animation event '" + functionName + "' on '" + name() + "' has no receiver");
}

void Animator::Bind() {
    // Setting the bindings rebinds (state back to defaults), so only the first time.
    if (_bound) return;
    _bound = true;
    _runtime.SetOwnerWatch(LifeWatch(Life()));
    _runtime.SetBindings(this);
}

void Animator::OnCreate() {
    Bind();
    // A controller applied earlier through SetController is kept, along with its state.
    if (!Controller.empty() && !HasController()) SetController(Controller);
}

void Animator::OnEnable() {
    _runtime.SetEnabled(true);
    Enlist();
}

void Animator::OnDisable() {
    _runtime.SetEnabled(false);
    Delist();
}

void Animator::OnDestroy() {
    Delist();
    _runtime.SetBindings(nullptr);
    // Cleared so that a later Bind connects the runtime again instead of returning early.
    _bound = false;
}

void Animator::Enlist() {
    if (!Engine::HasCurrent()) return;
    // Install returns the engine's existing system or adds one, and Add ignores an animator
    // already on the list.
    AnimatorSystem::Install(Engine::Current()).Add(*this);
}

void Animator::Delist() {
    if (!Engine::HasCurrent()) return;
    // Uses GetSystem rather than Install, so that leaving never creates a system. Removing an
    // animator that is not listed does nothing to it, so OnDisable followed by OnDestroy is fine.
    if (AnimatorSystem* system = Engine::Current().GetSystem<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace engine
