#pragma once
// Coin icons that burst out around a point and fly to a counter. The first icon arrives FlyDelay
// seconds after Play and the last FlyDuration after that, so a counter can count up in step with them.
// The object needs a RectTransform under a Canvas; icons are its children while they fly.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiHooks.h"

namespace engine {

class CoinBurstEffect : public Component, public UiBehaviour {
public:
    int Count = 10;
    std::string IconSprite = "coin";
    Vec2 IconSize{72, 72};
    Color IconColor{1.0f};
    float FlyDelay = 0.6f;        // seconds from Play to the first arrival
    float FlyDuration = 0.8f;     // seconds from the first arrival to the last
    float SpreadRadius = 160.0f;  // canvas units the burst spreads over
    Ref<RectTransform> Target;    // the counter the icons fly to
    Event<int> OnIconArrived;     // index of the icon, in arrival order

    // World position to window fraction (0,0 top left); empty when the point is off camera.
    std::function<std::optional<Vec2>(const Vec3&)> WorldToScreen;

    float DelayBeforeIncrease() const { return FlyDelay; }
    float SummaryIncreaseDuration() const { return FlyDuration; }
    // Bursts from a world position (through WorldToScreen; the screen centre without it or off camera).
    void Play(const Vec3& worldPosition, std::function<void()> onComplete = {});
    // Bursts from a window fraction.
    void PlayAtScreen(const Vec2& windowFraction, std::function<void()> onComplete = {});
    bool IsPlaying() const { return !_bursts.empty(); }
    int FlyingIcons() const;

    void OnUiTick(float unscaledDtSec) override;
    void OnDestroy() override { _bursts.clear(); }

private:
    struct Icon {
        Ref<GameObject> Object;
        Vec2 Spread{0, 0};  // canvas point at the end of the burst
        float Arrival = 0;
        bool Arrived = false;
    };
    struct Burst {
        Vec2 Start{0, 0};
        float Time = 0;
        std::vector<Icon> Icons;
        int Arrived = 0;
        std::function<void()> OnComplete;
    };
    bool Step(Burst& burst, float dt);

    std::vector<Burst> _bursts;
};

}  // namespace engine
