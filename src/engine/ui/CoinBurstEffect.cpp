/*
 * Runs coin bursts that may overlap, each with its own clock, icons and completion callback.
 * Starting one creates the icon objects as children and fixes each icon's spread point and arrival
 * time. The UI tick then advances each burst, moves its icons towards the target and destroys
 * those that arrive. A burst leaves the list once its last icon has arrived.
 */
#include "engine/ui/CoinBurstEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {
constexpr float GOLDEN_ANGLE_RAD = 2.39996323f;  // spreads icons evenly without randomness
constexpr float BURST_SHARE = 0.5f;              // part of FlyDelay spent bursting outwards
}  // namespace

int CoinBurstEffect::FlyingIcons() const {
    int n = 0;
    for (const Burst& b : _bursts) n += static_cast<int>(b.Icons.size()) - b.Arrived;
    return n;
}

void CoinBurstEffect::Play(const Vec3& worldPosition, std::function<void()> onComplete) {
    Vec2 fraction{0.5f, 0.5f};
    if (WorldToScreen)
        if (auto p = WorldToScreen(worldPosition)) fraction = *p;
    PlayAtScreen(fraction, std::move(onComplete));
}

void CoinBurstEffect::PlayAtScreen(const Vec2& windowFraction, std::function<void()> onComplete) {
    Canvas* canvas = GetComponentInParent<Canvas>();
    Burst burst;
    burst.Start = canvas ? canvas->FractionToCanvas(windowFraction) : Vec2(0, 0);
    burst.OnComplete = std::move(onComplete);
    int n = std::max(0, Count);
    float delay = std::max(FlyDelay, 0.0f), span = std::max(FlyDuration, 0.0f);
    for (int i = 0; i < n; ++i) {
        GameObject* obj = GameObject::Create(gameObject().name() + "_Icon" + std::to_string(i), &transform());
        auto* rt = obj->AddComponent<RectTransform>();
        rt->SizeDelta = IconSize;
        auto* img = obj->AddComponent<UiImage>();
        img->Sprite = IconSprite;
        img->Tint = IconColor;
        img->RaycastTarget = false;  // flying icons must not swallow presses
        Icon icon;
        icon.Object = Ref<GameObject>(obj);
        float angle = GOLDEN_ANGLE_RAD * static_cast<float>(i);
        // The square root gives each icon an equal share of the disc's area, so the middle is not
        // crowded. With 10 icons and radius 160, icon 0 lies about 36 units out and icon 9 about
        // 156.
        float radius = SpreadRadius * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        icon.Spread = burst.Start + radius * Vec2(std::cos(angle), std::sin(angle));
        // With the defaults, icon 0 arrives at 0.6 s, icon 1 at about 0.69 s and icon 9 at 1.4 s.
        // A single icon arrives at the delay, which also avoids dividing by zero.
        icon.Arrival = delay + (n > 1 ? span * static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f);
        burst.Icons.push_back(icon);
    }
    _bursts.push_back(std::move(burst));
    // Place the icons at the start now so the first frame draws them there.
    Step(_bursts.back(), 0.0f);
}

bool CoinBurstEffect::Step(Burst& burst, float dt) {
    burst.Time += dt;
    Vec2 target = burst.Start;
    // Read on each step, so icons follow a counter that moves; without a target they return to the
    // start.
    if (RectTransform* t = Target.Get()) target = t->WorldRect().Center();
    float burstEnd = std::max(FlyDelay, 0.0f) * BURST_SHARE;
    for (size_t i = 0; i < burst.Icons.size(); ++i) {
        Icon& icon = burst.Icons[i];
        if (icon.Arrived) continue;
        if (burst.Time >= icon.Arrival) {
            icon.Arrived = true;
            ++burst.Arrived;
            // An icon whose object is already gone still counts and raises the event, so the burst
            // can finish.
            if (GameObject* obj = icon.Object.Get()) GameObject::Destroy(obj);
            OnIconArrived.Invoke(static_cast<int>(i));
            continue;
        }
        GameObject* obj = icon.Object.Get();
        if (!obj) continue;
        if (auto* rt = obj->GetComponent<RectTransform>()) {
            // Arrival was fixed at the start but FlyDelay is read afresh; the min keeps the
            // outward phase from outlasting the flight if FlyDelay is raised meanwhile.
            Vec2 p = ui::CoinIconPosition(burst.Start, icon.Spread, target, burst.Time,
                                          std::min(burstEnd, icon.Arrival), icon.Arrival);
            const RectTransform* self = GetComponent<RectTransform>();
            rt->AnchoredPosition = self ? ui::AnchoredPositionFor(self->Frame(), rt->Placement(), p) : p;
        }
    }
    // True at once for a burst without icons, so with Count 0 the callback runs on the next tick.
    return burst.Arrived >= static_cast<int>(burst.Icons.size());
}

void CoinBurstEffect::OnUiTick(float dt) {
    // Completion callbacks may start new bursts; collect them after the pass.
    std::vector<std::function<void()>> done;
    for (auto it = _bursts.begin(); it != _bursts.end();) {
        if (Step(*it, dt)) {
            if (it->OnComplete) done.push_back(std::move(it->OnComplete));
            it = _bursts.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : done) fn();
}

}  // namespace engine
