/*
 * Builds the strips as child objects, moves them and destroys them again. OnUiTick compares the
 * combined canvas group alpha with the last tick's state: becoming visible launches a shower,
 * becoming hidden clears it, and Step then moves whatever pieces exist. Each position is computed
 * from the values drawn at launch and the shared _time, so no error builds up from tick to tick.
 */
#include "ui/Confetti.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOverlapAllowed.h"

namespace Quorlin::Casual::SDK {

namespace {
// The palette's bright faces: gold, green, purple, red, blue and white.
constexpr std::array<std::array<float, 3>, 6> COLOURS{{{0.949f, 0.663f, 0.0f},
                                                       {0.184f, 0.722f, 0.392f},
                                                       {0.482f, 0.310f, 0.878f},
                                                       {0.898f, 0.282f, 0.302f},
                                                       {0.227f, 0.553f, 1.0f},
                                                       {1.0f, 1.0f, 1.0f}}};
}  // namespace

float Confetti::EffectiveAlpha() {
    float alpha = 1.0f;
    for (engine::Transform* t = &transform(); t; t = t->Parent())
        if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) alpha *= group->Alpha;
    return alpha;
}

void Confetti::Launch() {
    Clear();
    _time = 0.0f;
    // The generator is not reseeded here, so a second shower falls differently from the first,
    // while the whole series repeats from run to run.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < Count; ++i) {
        engine::GameObject* obj =
            engine::GameObject::Create(gameObject().name() + "_" + std::to_string(i), &transform());
        auto* rt = obj->AddComponent<engine::RectTransform>();
        rt->SizeDelta = {StripWidth, StripHeight};
        auto* img = obj->AddComponent<engine::UiImage>();
        const auto& c = COLOURS[static_cast<size_t>(i) % COLOURS.size()];
        img->Tint = engine::Color(c[0], c[1], c[2], 1.0f);
        img->RaycastTarget = false;
        obj->AddComponent<engine::UiOverlapAllowed>();
        Piece p;
        p.Object = engine::Ref<engine::GameObject>(obj);
        p.X = unit(_random);
        // Y lies between 1.03 and 1.48, and the fall takes 55 to 100 % of the lifetime. The
        // slowest strip from 1.03 falls (1.03 + 0.05) / 3 = 0.36 heights per second and is at
        // -0.05 after 3 s.
        p.Y = 1.03f + 0.45f * unit(_random);  // a staggered start above the top edge
        // Fast enough that the last strip is below the bottom edge within the lifetime.
        p.Fall = (p.Y + 0.05f) / (LifetimeSec * (0.55f + 0.45f * unit(_random)));
        p.Sway = 20.0f + 40.0f * unit(_random);
        p.Phase = 6.2831853f * unit(_random);
        p.Spin = 4.0f + 6.0f * unit(_random);
        _pieces.push_back(p);
    }
    Step(0.0f);  // placed before the first frame draws them
}

void Confetti::Clear() {
    for (Piece& p : _pieces)
        if (engine::GameObject* obj = p.Object.Get()) engine::GameObject::Destroy(obj);
    _pieces.clear();
}

void Confetti::OnDisable() { Clear(); }

void Confetti::OnUiTick(float unscaledDtSec) {
    const bool shown = EffectiveAlpha() > 0.05f;
    if (shown && !_shown) Launch();
    if (!shown && _shown) Clear();
    _shown = shown;
    Step(unscaledDtSec);
}

void Confetti::Step(float dtSec) {
    if (_pieces.empty()) return;
    _time += dtSec;
    // _shown stays true after this, so the shower does not start again until the window has faded
    // out and back in.
    if (_time > LifetimeSec) {
        Clear();
        return;
    }
    for (Piece& p : _pieces) {
        engine::GameObject* obj = p.Object.Get();
        auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        const float y = p.Y - p.Fall * _time;
        // Both anchors share one point, so the fall is a fraction of the window's height at
        // whatever size, while the sway is an offset in canvas units.
        rt->AnchorMin = rt->AnchorMax = {p.X, y};
        rt->AnchoredPosition = {p.Sway * std::sin(p.Phase + 1.7f * _time), 0.0f};
        // The width swings between 20 and 100 % of StripWidth, 6.8 to 34 units by default, so a
        // strip seen edge-on never vanishes.
        rt->SizeDelta = {StripWidth * (0.2f + 0.8f * std::fabs(std::cos(p.Phase + p.Spin * _time))), StripHeight};
    }
}

void Confetti::RegisterType() {
    engine::Register<Confetti>("Confetti")
        .Base<engine::Component>()
        .Field("Count", &Confetti::Count)
        .Field("LifetimeSec", &Confetti::LifetimeSec)
        .Field("StripWidth", &Confetti::StripWidth)
        .Field("StripHeight", &Confetti::StripHeight);
}

}  // namespace Quorlin::Casual::SDK
