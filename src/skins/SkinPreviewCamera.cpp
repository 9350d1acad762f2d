/*
 * Keeps a 3D model displayed inside a rectangle of the user interface. After each frame it turns
 * the turntable, then places the garage in front of the main camera and scales it to fit the area,
 * so it follows changes of layout, camera or field of view.
 */
#include "skins/SkinPreviewCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "skins/CustomizeWindowView.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPresetField.h"

namespace Quorlin::Casual::SDK {

// An area set on the component wins; otherwise the customize window's area is used, or null if any
// link to it is missing.
engine::RectTransform* SkinPreviewCamera::Area() const {
    if (PreviewArea) return PreviewArea.Get();
    SkinsController* skins = SkinsController::Instance();
    CustomizeWindowView* window = skins ? skins->CustomizeUiController.Get() : nullptr;
    engine::GameObject* preview = window ? window->PreviewArea() : nullptr;
    return preview ? preview->GetComponent<engine::RectTransform>() : nullptr;
}

void SkinPreviewCamera::OnAfterFrame() {
    if (Turntable && engine::Engine::HasCurrent()) {
        float dt = engine::Engine::Current().Time().deltaTime;
        Turntable->transform().Rotate(engine::Vec3(0, TurnSpeed * dt, 0));
    }
    engine::Camera* camera = engine::Camera::Main();
    engine::RectTransform* area = Area();
    engine::Canvas* canvas = area ? area->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    // Without one of these the garage stays where it was. The height test also guards the division
    // by the canvas height below.
    if (!Garage || !camera || !canvas || canvas->CanvasSize().y <= 0) return;

    const engine::UiRect& rect = area->WorldRect();
    engine::Ray ray = camera->WindowFractionToRay(canvas->CanvasToFraction(rect.Center()));
    // For a ray 60 degrees off the lens axis the dot product is 0.5, so a Distance of 4 becomes 8
    // along the ray. The floor of 0.1 limits the stretch to ten times Distance.
    const engine::Transform& lens = camera->transform();
    // Along the ray to the depth `Distance`, so the model sits at the same depth wherever the area is.
    float along = Distance / std::max(glm::dot(ray.Direction, lens.Forward()), 0.1f);
    engine::Vec3 centre = ray.Origin + ray.Direction * along;
    // For example, a 60 degree view at Distance 4 is about 4.62 high; an area half the canvas high
    // with Fill 0.9 gives a model height of about 2.08, and a ModelHeight of 1.8 then a scale of
    // about 1.15.
    float visibleHeight = 2.0f * Distance * std::tan(glm::radians(camera->EffectiveFieldOfView()) * 0.5f);
    float modelHeight = visibleHeight * (rect.Size.y / canvas->CanvasSize().y) * Fill;
    float scale = modelHeight / std::max(ModelHeight, 0.01f);
    // The model stands on the garage's origin: lower it by half its height to centre it in the area.
    Garage->transform().SetPositionAndRotation(centre - lens.Up() * (modelHeight * 0.5f), lens.Rotation());
    Garage->transform().SetLocalScale(engine::Vec3(scale));
}

void SkinPreviewCamera::RegisterType() {
    engine::Register<SkinPreviewCamera>("SkinPreviewCamera")
        .Field("Garage", &SkinPreviewCamera::Garage)
        .Field("Turntable", &SkinPreviewCamera::Turntable)
        .Field("PreviewArea", &SkinPreviewCamera::PreviewArea)
        .Field("Distance", &SkinPreviewCamera::Distance)
        .Field("ModelHeight", &SkinPreviewCamera::ModelHeight)
        .Field("Fill", &SkinPreviewCamera::Fill)
        .Field("TurnSpeed", &SkinPreviewCamera::TurnSpeed);
}

}  // namespace Quorlin::Casual::SDK
