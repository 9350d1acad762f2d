/*
 * Turns a power fraction into two tweens, one for the fill amount of the images and one for the
 * side of the square rect, while a third tween fades the canvas group. Show, Hide and SetProgress
 * go through Resolve first, so they also work before OnStart has run. Each tween has its own
 * handle, killed before its successor starts, so a fade and a change of progress can overlap
 * without disturbing each other.
 */
#include "gameplay/collectibles/Fever.h"

#include <algorithm>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace Quorlin::Dunmarrow {

namespace {
// Walks the whole subtree, testing a parent before its children. The starting object itself is not
// tested, and a child with the right name but no image is passed over while its own children are
// still searched.
void CollectNamed(engine::GameObject& object, const std::string& name, std::vector<engine::Ref<engine::UiImage>>& out) {
    for (engine::GameObject* child : object.transform().Children()) {
        if (child->name() == name)
            if (auto* image = child->GetComponent<engine::UiImage>()) out.emplace_back(image);
        CollectNamed(*child, name, out);
    }
}
}  // namespace

void Fever::OnStart() { Resolve(); }

void Fever::Resolve() {
    // Runs once: the size line is built from MinScale and MaxScale as they stand at the first
    // call, so both must be set before it.
    if (_resolved) return;
    _resolved = true;
    _equation = Casual::SDK::EquationOfLine(0.0f, 1.0f, MIN_FILL, MAX_FILL);
    _equationRectScale = Casual::SDK::EquationOfLine(0.0f, 1.0f, MinScale, MaxScale);
    if (!RectTransform) RectTransform = GetComponent<engine::RectTransform>();
    if (!CanvasGroup) CanvasGroup = GetComponent<engine::CanvasGroup>();
    if (Fill.empty() && !FillName.empty()) CollectNamed(gameObject(), FillName, Fill);
}

void Fever::Show() { Fade(1.0f); }
void Fever::Hide() { Fade(0.0f); }

void Fever::Fade(float alpha) {
    Resolve();
    _fadeTween.Kill();
    if (!CanvasGroup) return;
    engine::Ref<engine::CanvasGroup> group = CanvasGroup;
    _fadeTween = engine::Tween::Fade([group] { return group ? group->Alpha : 0.0f; },
                                     [group](float a) {
                                         if (group) group->Alpha = a;
                                     },
                                     alpha, FADE_SEC, group);
}

void Fever::SetProgress(float fill) {
    Resolve();
    fill = std::clamp(fill, 0.0f, 1.0f);
    _fillTween.Kill();
    _rectTween.Kill();
    // Anything below 0.001 counts as empty and takes ToZeroDuration: the fill goes to 0.05 and the
    // side to MinScale.
    if (fill < 0.001f) {
        TweenFill(_equation.GetValue(0.0f), ToZeroDuration);
        TweenSize(MinScale, ToZeroDuration);
        return;
    }
    // With the default sizes, a fraction of 0.5 gives a side of 350 and a fill of 0.075; above
    // 0.99999 the fill leaves its line and goes to 0.5.
    TweenSize(_equationRectScale.GetValue(fill), Duration);
    TweenFill(fill > 0.99999f ? FULL_FILL : _equation.GetValue(fill), Duration);
}

void Fever::TweenFill(float target, float durationSec) {
    if (Fill.empty()) return;
    // The first image's amount is the start for them all, so they move in step even if they
    // differed before. If that first reference is empty, the tween starts at its target.
    const float from = Fill.front() ? Fill.front()->FillAmount : target;
    std::vector<engine::Ref<engine::UiImage>> images = Fill;
    _fillTween = engine::Tween::Value<float>(
        from, target, durationSec,
        [images](float v) {
            for (const auto& image : images)
                if (image) image->SetFillAmount(v);
        },
        Life());
}

void Fever::TweenSize(float size, float durationSec) {
    if (!RectTransform) return;
    engine::Ref<engine::RectTransform> rect = RectTransform;
    _rectTween = engine::Tween::Size([rect] { return rect ? rect->SizeDelta : engine::Vec2(0.0f); },
                                     [rect](engine::Vec2 s) {
                                         if (rect) rect->SizeDelta = s;
                                     },
                                     engine::Vec2(size, size), durationSec, rect);
}

void Fever::RegisterType() {
    engine::Register<Fever>("Fever")
        .Field("RectTransform", &Fever::RectTransform)
        .Field("MinScale", &Fever::MinScale)
        .Field("MaxScale", &Fever::MaxScale)
        .Field("Fill", &Fever::Fill)
        .Field("FillName", &Fever::FillName)
        .Field("Duration", &Fever::Duration)
        .Field("ToZeroDuration", &Fever::ToZeroDuration)
        .Field("CanvasGroup", &Fever::CanvasGroup)
        .Method("Show", &Fever::Show)
        .Method("Hide", &Fever::Hide)
        .Method("SetProgress", &Fever::SetProgress);
}

}  // namespace Quorlin::Dunmarrow
