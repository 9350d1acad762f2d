#include "ui/RewardBurst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiOverlapAllowed.h"

namespace Quorlin::Casual::SDK {

namespace {
// White and the palette's gold_light and gold, so the glints read as the reward's own shine.
constexpr std::array<std::array<float, 3>, 3> COLOURS{
    {{1.0f, 1.0f, 1.0f}, {1.0f, 0.824f, 0.29f}, {0.949f, 0.663f, 0.0f}}};
constexpr const char* SPARKLE_SPRITE = "ui/sprites/sparkle.png";
constexpr float DRAG = 2.6f;  // per second: the glints slow as they spread
}  // namespace

float RewardBurst::PopScale(float t, float popSec) {
    if (popSec <= 0.0f || t >= popSec) return 1.0f;
    if (t <= 0.0f) return 0.0f;
    // An ease-out with overshoot: up to about 1.15 at two thirds of the way, then back to 1.
    const float x = t / popSec - 1.0f;
    constexpr float OVERSHOOT = 2.2f;
    return 1.0f + (OVERSHOOT + 1.0f) * x * x * x + OVERSHOOT * x * x;
}

void RewardBurst::OnEnable() {
    // The reward was just switched on: burst from the start, even if an earlier burst was cut short.
    Clear();
    _time = 0.0f;
    _pending = true;
    ApplyPop();
}

void RewardBurst::OnDisable() {
    Clear();
    _pending = false;
    _time = 0.0f;
    // A hidden reward comes back at full size whatever the pop had reached.
    for (auto& target : PopTargets)
        if (engine::GameObject* obj = target.Get()) obj->transform().SetLocalScale({1, 1, 1});
}

void RewardBurst::Launch() {
    Clear();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int i = 0; i < Count; ++i) {
        engine::GameObject* obj =
            engine::GameObject::Create(gameObject().name() + "_glint" + std::to_string(i), &transform());
        auto* rt = obj->AddComponent<engine::RectTransform>();
        rt->SizeDelta = {0.0f, 0.0f};
        auto* img = obj->AddComponent<engine::UiImage>();
        img->Sprite = SPARKLE_SPRITE;
        const auto& c = COLOURS[static_cast<size_t>(i) % COLOURS.size()];
        img->Tint = engine::Color(c[0], c[1], c[2], 1.0f);
        img->RaycastTarget = false;
        obj->AddComponent<engine::UiOverlapAllowed>();
        Glint g;
        g.Object = engine::Ref<engine::GameObject>(obj);
        // Evenly round the circle with a little jitter, so no side of the reward is left bare.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.6f * unit(_random)) / static_cast<float>(Count);
        g.DirX = std::cos(angle);
        g.DirY = std::sin(angle);
        g.Speed = Speed * (0.45f + 0.55f * unit(_random));
        g.Spin = (unit(_random) < 0.5f ? -1.0f : 1.0f) * (60.0f + 180.0f * unit(_random));
        g.Size = 0.5f + 0.6f * unit(_random);
        g.Delay = 0.12f * unit(_random);
        _glints.push_back(g);
    }
}

void RewardBurst::Clear() {
    for (Glint& g : _glints)
        if (engine::GameObject* obj = g.Object.Get()) engine::GameObject::Destroy(obj);
    _glints.clear();
}

void RewardBurst::ApplyPop() {
    const float s = PopScale(_time, PopSec);
    for (auto& target : PopTargets)
        if (engine::GameObject* obj = target.Get()) obj->transform().SetLocalScale({s, s, 1});
    if (Rays) {
        // The light grows with the pop (from a third of its size) and turns for as long as it shows.
        const float grow = 0.35f + 0.65f * std::min(1.0f, _time / std::max(PopSec, 1e-3f));
        Rays->gameObject().transform().SetLocalScale({grow, grow, 1});
        Rays->RotationDeg = std::fmod(RaysDegPerSec * _time, 360.0f);
    }
}

void RewardBurst::OnUiTick(float unscaledDtSec) {
    if (_pending) {
        _pending = false;
        Launch();
        Step(0.0f);  // placed before the first frame draws them
        return;
    }
    Step(unscaledDtSec);
}

void RewardBurst::Step(float dtSec) {
    _time += dtSec;
    ApplyPop();
    if (_glints.empty()) return;
    if (_time > LifetimeSec) {
        Clear();
        return;
    }
    for (Glint& g : _glints) {
        engine::GameObject* obj = g.Object.Get();
        auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
        auto* img = obj ? obj->GetComponent<engine::UiImage>() : nullptr;
        if (!rt || !img) continue;
        const float t = std::max(0.0f, _time - g.Delay);
        const float life = std::max(1e-3f, LifetimeSec - g.Delay);
        // Distance under a constant drag: v0 (1 - e^-kt) / k.
        const float dist = g.Speed * (1.0f - std::exp(-DRAG * t)) / DRAG;
        rt->AnchorMin = rt->AnchorMax = {0.5f, 0.5f};
        rt->AnchoredPosition = {g.DirX * dist, g.DirY * dist};
        // Each glint swells out of nothing, then shrinks and fades over the rest of its life.
        const float k = t / life;
        const float swell = std::min(1.0f, t / 0.08f);
        const float size = SparkleSize * g.Size * swell * (1.0f - 0.6f * k);
        rt->SizeDelta = {size, size};
        img->Tint[3] = t <= 0.0f ? 0.0f : std::clamp(1.0f - k * k, 0.0f, 1.0f);
        img->RotationDeg = g.Spin * t;
    }
}

void RewardBurst::RegisterType() {
    engine::Register<RewardBurst>("RewardBurst")
        .Base<engine::Component>()
        .Field("Count", &RewardBurst::Count)
        .Field("LifetimeSec", &RewardBurst::LifetimeSec)
        .Field("Speed", &RewardBurst::Speed)
        .Field("SparkleSize", &RewardBurst::SparkleSize)
        .Field("PopSec", &RewardBurst::PopSec)
        .Field("RaysDegPerSec", &RewardBurst::RaysDegPerSec)
        .Field("PopTargets", &RewardBurst::PopTargets)
        .Field("Rays", &RewardBurst::Rays);
}

}  // namespace Quorlin::Casual::SDK
