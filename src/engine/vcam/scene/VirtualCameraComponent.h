#pragma once
// A virtual camera in the scene ("VirtualCamera"). It is a candidate shot while the component is
// enabled and its object active; its base pose is its own transform, read every frame. With a Follow
// target it gets a framing transposer configured from the fields below; a Follow target that is
// destroyed holds the camera where it was, while clearing Follow returns it to its own transform.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

class VirtualCameraComponent : public Component {
public:
    VirtualCameraComponent();
    ~VirtualCameraComponent() override;

    int Priority = 10;
    Ref<GameObject> Follow;  // framed target; empty: the camera sits at its own transform
    float FieldOfView = 60.0f;
    // Framing transposer settings (used while there is a Follow target).
    float XDamping = 1.0f;
    float YDamping = 1.0f;
    float ZDamping = 1.0f;
    Vec3 TrackedObjectOffset{0.0f};
    float CameraDistance = 10.0f;
    float ScreenX = 0.5f;
    float ScreenY = 0.5f;
    Vec3 Offset{0.0f};  // camera-space shift after damping (CameraOffset extension)

    void SetFollow(Transform* target);
    // The camera itself, for noise profiles, lens aspect and blend names.
    VirtualCamera& Camera() { return *_camera; }
    const VirtualCamera& Camera() const { return *_camera; }
    // Copies the fields and this frame's transform pose into the camera; the brain calls it before it
    // updates, so the camera reads everything at the same point of the frame.
    void SyncCamera();
    // Snaps the camera to its target on the next update (after teleporting the target).
    void InvalidateState() { _camera->InvalidateState(); }

    // Every VirtualCameraComponent that exists, in creation order; brains register them from here.
    static const std::vector<VirtualCameraComponent*>& All();
    // Changes whenever a component is added to All(), so brains know when to look again.
    static unsigned Generation();
    // The component that owns `camera`, or null.
    static VirtualCameraComponent* Owning(const VirtualCamera* camera);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<VirtualCamera> _camera;
};

}  // namespace engine
