#pragma once
// The scene component that plays an animator controller on its object and the objects below it.
//
// It owns an AnimatorRuntime and answers the runtime's AnimBindings: paths name children of its object,
// transform properties bind to their local pose, "active" binds the object flag, and the interface
// properties (anchored position, size, alpha, fill, colour) go through resolvers that the modules owning
// those components register (RegisterPropertyResolver). Animation events call the registered method of
// that name on every component of the animator's own object.
//
// Controllers are resource paths without suffix ("anim/fighter" reads anim/fighter.controller.json under
// the resource root); the optional avatar likewise ("anim/humanoid" -> anim/humanoid.avatar.json).
// The AnimatorSystem advances every enabled animator on an active object in the engine's animate step.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include "engine/anim/AnimBindings.h"
#include "engine/anim/AnimatorRuntime.h"
#include "engine/anim/HumanoidAvatar.h"
#include "engine/anim/HumanoidBone.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component, public AnimBindings {
public:
    // Builds a target for `property` on `object`, or returns an invalid AnimTarget when `object` lacks
    // the component that carries it (the next resolver is then asked).
    using PropertyResolver = std::function<AnimTarget(GameObject& object, AnimProperty property)>;

    // Resource path of the controller, e.g. "anim/fighter"; applied in OnCreate, or later by SetController.
    std::string Controller;
    // Optional resource path of a humanoid avatar, e.g. "anim/humanoid"; without one, GetBoneTransform
    // searches the children for an object named after the bone.
    std::string Avatar;
    float Speed = 1.0f;
    // Kept for templates authored with it; this animator never moves its object by root motion.
    bool ApplyRootMotion = false;
    // Advance on the real frame delta (interface animations that must run while the game is paused).
    bool UnscaledTime = false;

    Animator() = default;
    ~Animator() override;

    // Registers the "Animator" type (fields and bindable methods) and the "anim" / "anim-avatar" resource
    // kinds. Idempotent; AnimatorSystem::Install calls it.
    static void RegisterType();

    // Resolvers are tried newest first before the built-in transform and active-flag bindings. Returns
    // false for a property name the animation library does not know.
    static bool RegisterPropertyResolver(const std::string& propertyName, PropertyResolver resolver);
    static void RegisterPropertyResolver(AnimProperty property, PropertyResolver resolver);
    // Drops every registered resolver (tests, teardown).
    static void ClearPropertyResolvers();

    // Loads and applies a controller by resource path ("" clears it). False, with an error logged that
    // names the file, when it cannot be loaded; the animator is then inert.
    bool SetController(const std::string& resourcePath);
    bool HasController() const { return _runtime.Controller() != nullptr; }

    bool Play(const std::string& state);
    bool Play(const std::string& state, int layer, float normalizedTime);
    bool CrossFade(const std::string& state, float durationSec);
    bool SetFloat(const std::string& name, float value) { return _runtime.SetFloat(name, value); }
    bool SetInteger(const std::string& name, int value) { return _runtime.SetInteger(name, value); }
    bool SetBool(const std::string& name, bool value) { return _runtime.SetBool(name, value); }
    bool SetTrigger(const std::string& name) { return _runtime.SetTrigger(name); }
    bool ResetTrigger(const std::string& name) { return _runtime.ResetTrigger(name); }
    bool SetFloat(int id, float value) { return _runtime.SetFloat(id, value); }
    bool SetInteger(int id, int value) { return _runtime.SetInteger(id, value); }
    bool SetBool(int id, bool value) { return _runtime.SetBool(id, value); }
    bool SetTrigger(int id) { return _runtime.SetTrigger(id); }
    float GetFloat(const std::string& name) const { return _runtime.GetFloat(name); }
    int GetInteger(const std::string& name) const { return _runtime.GetInteger(name); }
    bool GetBool(const std::string& name) const { return _runtime.GetBool(name); }
    static int StringToHash(const std::string& name) { return AnimatorRuntime::StringToHash(name); }

    // Layer 0 queries.
    const std::string& GetCurrentStateName() const { return _runtime.GetCurrentStateName(0); }
    bool IsName(const std::string& state) const { return _runtime.IsName(state, 0); }
    float GetCurrentNormalizedTime() const { return _runtime.GetCurrentNormalizedTime(0); }
    bool IsInTransition() const { return _runtime.IsInTransition(0); }

    void SetSpeed(float speed) { Speed = speed; }
    float GetSpeed() const { return Speed; }

    // Resolves the bindings again (children added, renamed or destroyed) and resets to the default states.
    void Rebind() { _runtime.Rebind(); }

    // The bone's object below this one: through the avatar's path when an avatar is set, else the first
    // descendant named after the bone. nullptr when absent.
    Transform* GetBoneTransform(HumanoidBone bone) const;

    // One update on the frame delta (called by AnimatorSystem).
    void Tick(float dtSec, float unscaledDtSec);
    // Warm the caches for a coming Tick: AnimatorSystem asks for the runtime's arrays two animators
    // ahead and, once those are in, for the objects they write one animator ahead.
    void Prefetch() const { _runtime.Prefetch(); }
    void PrefetchTargets() const { _runtime.PrefetchTargets(); }

    AnimatorRuntime& Runtime() { return _runtime; }

    // AnimBindings
    AnimTarget Resolve(const std::string& path, AnimProperty property) override;
    void FireEvent(const std::string& functionName, const AnimEventArg& arg) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Enlist();
    void Delist();
    bool LoadAvatar();
    void Bind();

    AnimatorRuntime _runtime;
    std::shared_ptr<const HumanoidAvatar> _avatar;
    bool _bound = false;                          // the runtime's bindings point at us
    std::string _loadedAvatar;                    // resource path _avatar came from
    std::unordered_set<std::string> _unreceived;  // event names already reported as having no receiver
};

}  // namespace engine
