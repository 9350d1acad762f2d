/*
 * Shows a running hit count as a pulsing label and finally flies it away. Each SetCount call
 * rewrites the text and restarts one shared pulse tween; Launch stops that tween, moves Proxy and
 * schedules the object's destruction. The _killing flag joins the two: once Launch has run, both
 * calls do nothing.
 */
#include "gameplay/attacks/ComboView.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/tween/Tween.h"
#include "engine/tween/scene/TweenTransform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiOverlapAllowed.h"
#include "engine/ui/UiText.h"

namespace Quorlin::Dunmarrow {

namespace {
// The label outlives its flight a little so that its last frame is drawn.
constexpr float DESTROY_AFTER_LAUNCH_SEC = 0.1f;
}  // namespace

void ComboView::SetCount(int count) {
    if (_killing) return;
    _countTween.Kill();
    // The modifier scales the displayed number and the mega threshold, but not the visibility test
    // below: with CountModifier 2, a count of 25 shows "x50" and reaches the default 50.
    const int shown = count * CountModifier;
    if (Proxy) {
        if (count > 1) Proxy->gameObject().SetActive(true);
        // A pulse killed midway leaves Proxy enlarged, so the scale returns to 1 before the next
        // one starts.
        Proxy->transform().SetLocalScale(engine::Vec3(1.0f));
    }
    // Appended rather than "+" + ...: GCC 12 takes that form for an overlapping copy (-Wrestrict).
    if (Text) Text->SetText(std::string("x").append(std::to_string(shown)));
    // Latched: MainText is written once, and a lower count later does not undo it.
    if (shown >= MegaComboCount && !_isMegaCombo) {
        _isMegaCombo = true;
        if (MainText) MainText->SetText(MegaComboText);
    }
    if (!Proxy) return;
    engine::Transform* proxy = &Proxy->transform();
    engine::Ref<engine::RectTransform> proxyRef = Proxy;
    // Two yoyo loops go out and back, 1 to 1.2 to 1 by default, taking PulseDuration each way.
    _countTween = engine::TweenTransform::Scale(*proxy, engine::Vec3(PulseScale), PulseDuration)
                      .SetLoops(2, engine::LoopType::Yoyo)
                      .OnComplete([proxyRef] {
                          if (proxyRef) proxyRef->transform().SetLocalScale(engine::Vec3(1.0f));
                      });
}

void ComboView::Launch() {
    if (_killing) return;
    // Set before anything else so that a repeated Launch cannot start a second flight or a second
    // destroy timer.
    _killing = true;
    _countTween.Kill();
    // The flight crosses the score and the top of the interface on purpose; say so to the layout check.
    for (engine::UiOverlapAllowed* flight : GetComponents<engine::UiOverlapAllowed>()) flight->SetEnabled(true);
    if (Proxy) {
        engine::Ref<engine::RectTransform> proxy = Proxy;
        // Only y travels, since the target reuses the current x; the captured Ref is tested on
        // each access in case Proxy is gone.
        engine::Tween::AnchorPos([proxy] { return proxy ? proxy->AnchoredPosition : engine::Vec2(0.0f); },
                                 [proxy](engine::Vec2 p) {
                                     if (proxy) proxy->AnchoredPosition = p;
                                 },
                                 engine::Vec2(Proxy->AnchoredPosition.x, LaunchY), LaunchDuration, Proxy->Life());
    }
    engine::GameObject* self = &gameObject();
    // Runs even without a Proxy; the defaults give 0.2 + 0.1 = 0.3 seconds.
    engine::Tween::Call(
        LaunchDuration + DESTROY_AFTER_LAUNCH_SEC, [self] { engine::GameObject::Destroy(self); }, Life());
}

void ComboView::RegisterType() {
    engine::Register<ComboView>("ComboView")
        .Field("MainText", &ComboView::MainText)
        .Field("Text", &ComboView::Text)
        .Field("Proxy", &ComboView::Proxy)
        .Field("PulseDuration", &ComboView::PulseDuration)
        .Field("PulseScale", &ComboView::PulseScale)
        .Field("LaunchDuration", &ComboView::LaunchDuration)
        .Field("LaunchY", &ComboView::LaunchY)
        .Field("MegaComboCount", &ComboView::MegaComboCount)
        .Field("MegaComboText", &ComboView::MegaComboText)
        .Field("CountModifier", &ComboView::CountModifier)
        .Method("Launch", &ComboView::Launch);
}

}  // namespace Quorlin::Dunmarrow
