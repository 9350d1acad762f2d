#pragma once
// The burst of a reward coming out of a chest: each time the object appears (switched on with the
// reward it belongs to), the reward pops in from nothing past its full size and settles, Count glints
// fly out from the centre and fade, and the light behind the reward grows with the pop and then keeps
// turning slowly while it shows. The glints take no presses and may cover anything, so they never hide
// a button from the player's finger or upset the layout check.
//
// The object needs a RectTransform; the glints fly from its centre. Its generator is seeded the same
// every time: it draws nothing from the game's shared random sequence, so seeded runs stay as they were.
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class RewardBurst : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();

    int Count = 28;
    float LifetimeSec = 1.3f;   // from the burst to the last glint fading out
    float Speed = 1500.0f;      // canvas units per second at the start of the fastest glint
    float SparkleSize = 88.0f;  // canvas units
    float PopSec = 0.45f;       // from nothing to overshoot and back to full size
    float RaysDegPerSec = 24.0f;
    std::vector<engine::Ref<engine::GameObject>> PopTargets;  // scaled by the pop (the reward's art)
    engine::Ref<engine::UiImage> Rays;                        // the light behind the reward (optional)

    void OnEnable() override;
    void OnDisable() override;
    void OnUiTick(float unscaledDtSec) override;

    int Glints() const { return static_cast<int>(_glints.size()); }
    float Elapsed() const { return _time; }
    // The pop's scale at `t` seconds after the burst: 0 at the start, above 1 near its end, 1 after.
    static float PopScale(float t, float popSec);

private:
    struct Glint {
        engine::Ref<engine::GameObject> Object;
        float DirX = 1.0f, DirY = 0.0f;  // unit direction
        float Speed = 600.0f;            // canvas units per second at launch
        float Spin = 90.0f;              // degrees per second
        float Size = 1.0f;               // fraction of SparkleSize
        float Delay = 0.0f;              // seconds after the burst before it leaves
    };
    void Launch();
    void Step(float dtSec);
    void Clear();
    void ApplyPop();

    std::vector<Glint> _glints;
    std::minstd_rand _random{20270104u};
    float _time = 0.0f;
    bool _pending = false;  // switched on: bursts on the next tick, once the layout has placed it
};

}  // namespace Quorlin::Casual::SDK
