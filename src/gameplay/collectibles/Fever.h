#pragma once
// The fever gauge in the interface: shows the fighter's power fraction by growing from MinScale to
// MaxScale (interface units, square) and by its fill images, which show 5 % to 10 % while power builds
// and jump to 50 % at full power. Shown (faded in) only while the fighter fights inside a zone.
// Fill images may be named in the template; without any, the images of the descendants named FillName
// are used. RectTransform and CanvasGroup default to this object's own.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "frame/EquationOfLine.h"
#include "frame/GenericMBSingletone.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class UiImage;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class Fever : public AppSDK::Core::GenericMBSingletone<Fever> {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static constexpr float FADE_SEC = 0.25f;
    static constexpr float MIN_FILL = 0.05f;  // fill at no power
    static constexpr float MAX_FILL = 0.1f;   // fill just below full power
    static constexpr float FULL_FILL = 0.5f;  // fill at full power

    engine::Ref<engine::RectTransform> RectTransform;
    float MinScale = 300.0f;
    float MaxScale = 400.0f;
    std::vector<engine::Ref<engine::UiImage>> Fill;
    std::string FillName = "Fill";  // looked up when Fill is empty
    float Duration = 0.3f;          // seconds of a rise
    float ToZeroDuration = 1.0f;    // seconds of a drop to zero
    engine::Ref<engine::CanvasGroup> CanvasGroup;

    void OnStart() override;

    void Show();
    void Hide();
    // fill: the power fraction 0..1 (values outside are clamped).
    void SetProgress(float fill);

    const std::vector<engine::Ref<engine::UiImage>>& FillImages() const { return Fill; }

private:
    void Resolve();
    void Fade(float alpha);
    void TweenFill(float target, float durationSec);
    void TweenSize(float size, float durationSec);

    engine::TweenHandle _fillTween;
    engine::TweenHandle _rectTween;
    engine::TweenHandle _fadeTween;
    Casual::SDK::EquationOfLine _equation;
    Casual::SDK::EquationOfLine _equationRectScale;
    bool _resolved = false;
};

}  // namespace Quorlin::Dunmarrow
