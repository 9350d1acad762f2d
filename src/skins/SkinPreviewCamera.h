#pragma once
// The preview corner of the customize window. The renderer draws one camera, so the garage is brought
// to the main camera instead: while this object is active, every frame puts the garage in front of the
// lens where the window's preview area lies, scaled so the model fills that area, with the turntable
// slowly turning. Children of this object (the backdrop behind the model) show only while it is active,
// which SkinsController::ShowHidePreviewCamera switches with the window.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class SkinPreviewCamera : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<engine::GameObject> Garage;          // placed in front of the lens; parent of the turntable
    engine::Ref<engine::GameObject> Turntable;       // turns about its up axis (the preview root)
    engine::Ref<engine::RectTransform> PreviewArea;  // empty: the customize window's PreviewObj
    float Distance = 6.0f;                           // depth of the model in front of the lens, world units
    float ModelHeight = 2.4f;                        // height of a preview model at scale 1, world units
    float Fill = 0.85f;                              // share of the preview area's height the model fills
    float TurnSpeed = 45.0f;                         // degrees per second of game time

    void OnAfterFrame() override;

private:
    engine::RectTransform* Area() const;
};

}  // namespace Quorlin::Casual::SDK
