/*
 * Bridges scene components and the cameras they own. Construction puts a component in a shared
 * list and raises the generation counter, which tells brains to look again; destruction takes it
 * off the list. Enabling and disabling only switch the owned camera's active state, while
 * SyncCamera pushes the public fields into it, so a field edit takes effect at the next sync.
 */
#include "engine/vcam/scene/VirtualCameraComponent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/vcam/scene/ImpulseListenerComponent.h"
#include "engine/vcam/scene/ImpulseSystem.h"

namespace engine {
namespace {

std::vector<VirtualCameraComponent*>& Registry() {
    // A function-local static exists from its first use, so a component built early still finds a
    // constructed list.
    static std::vector<VirtualCameraComponent*> all;
    return all;
}
unsigned g_generation = 0;

}  // namespace

VirtualCameraComponent::VirtualCameraComponent() : _camera(std::make_unique<VirtualCamera>()) {
    // Inactive until OnEnable: a component on an inactive object must never be live.
    _camera->SetActive(false);
    // Follow is read at each call, so a changed target needs no new provider. Capturing this holds
    // because the component owns the camera.
    _camera->SetFollow([this]() -> std::optional<Pose> {
        GameObject* target = Follow.Get();
        if (!target) return std::nullopt;
        return Pose{target->transform().Position(), target->transform().Rotation()};
    });
    Registry().push_back(this);
    ++g_generation;
}

// The generation stays as it is, since a removal gives brains nothing to register.
VirtualCameraComponent::~VirtualCameraComponent() { std::erase(Registry(), this); }

const std::vector<VirtualCameraComponent*>& VirtualCameraComponent::All() { return Registry(); }
unsigned VirtualCameraComponent::Generation() { return g_generation; }

VirtualCameraComponent* VirtualCameraComponent::Owning(const VirtualCamera* camera) {
    if (!camera) return nullptr;
    for (VirtualCameraComponent* c : Registry())
        if (c->_camera.get() == camera) return c;
    return nullptr;
}

void VirtualCameraComponent::SetFollow(Transform* target) {
    Follow = target ? Ref<GameObject>(&target->gameObject()) : Ref<GameObject>();
}

void VirtualCameraComponent::OnEnable() { _camera->SetActive(true); }
void VirtualCameraComponent::OnDisable() { _camera->SetActive(false); }

void VirtualCameraComponent::SyncCamera() {
    VirtualCamera& cam = *_camera;
    // Copied only while empty, so a name set through Camera() survives, and renaming the object
    // later does not change what blends match on.
    if (cam.Name.empty()) cam.Name = name();
    cam.Priority = Priority;
    cam.Lens.FieldOfView = FieldOfView;
    cam.SetPose(Pose{transform().Position(), transform().Rotation()});

    // Raw() tells a target never set (sit at the own transform) from one that died (hold in place).
    if (Follow.Raw()) {
        FramingTransposer& body = cam.AddFramingTransposer();
        body.XDamping = XDamping;
        body.YDamping = YDamping;
        body.ZDamping = ZDamping;
        body.TrackedObjectOffset = TrackedObjectOffset;
        body.CameraDistance = CameraDistance;
        body.ScreenX = ScreenX;
        body.ScreenY = ScreenY;
    } else if (cam.GetFramingTransposer()) {
        cam.RemoveFramingTransposer();
    }

    // Once the extension exists, zero must be written too: going from (0, 1, 0) back to zero would
    // otherwise leave the old shift in place.
    if (Offset != Vec3(0.0f) || cam.GetCameraOffset()) cam.AddCameraOffset().Offset = Offset;

    auto* listener = GetComponent<ImpulseListenerComponent>();
    if (listener && listener->enabled()) {
        ImpulseListener& ext = cam.AddImpulseListener();
        ImpulseSystem* system = ImpulseSystem::Current();
        // Looked up at every sync, so a system installed later is picked up.
        ext.Manager = system ? Ref<ImpulseManager>(&system->Manager()) : Ref<ImpulseManager>();
        ext.ChannelMask = listener->ChannelMask;
        ext.Gain = listener->Gain;
        ext.Use2DDistance = listener->Use2DDistance;
    } else if (ImpulseListener* ext = cam.GetImpulseListener()) {
        ext->Manager.Reset();  // the extension cannot be removed; without a manager it feels nothing
    }
}

}  // namespace engine
