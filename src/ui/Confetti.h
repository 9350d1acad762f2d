#pragma once
// A shower of confetti over a window: each time the window around it fades in, Count paper strips in
// the palette's colours fall from above the top edge, swaying and fluttering (their width swings as a
// strip turns), and are gone after LifetimeSec. The pieces take no presses and may cover anything, so
// they never hide a button from the player's finger or upset the layout check.
//
// The object needs a RectTransform that fills the window. The shower's own generator is seeded the
// same every time: it draws nothing from the game's shared random sequence, so seeded runs stay as
// they were.
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiHooks.h"

namespace engine {
class GameObject;
}

namespace Quorlin::Casual::SDK {

class Confetti : public engine::Component, public engine::UiBehaviour {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();

    int Count = 60;
    float LifetimeSec = 3.0f;   // from the window's fade-in to the last strip leaving
    float StripWidth = 34.0f;   // canvas units
    float StripHeight = 18.0f;  // canvas units

    void OnUiTick(float unscaledDtSec) override;
    void OnDisable() override;
    int Pieces() const { return static_cast<int>(_pieces.size()); }

private:
    struct Piece {
        engine::Ref<engine::GameObject> Object;
        float X = 0.5f;      // window fraction across
        float Y = 1.1f;      // window fraction up (1 is the top edge)
        float Fall = 0.3f;   // window heights per second
        float Sway = 30.0f;  // canvas units either side
        float Phase = 0.0f;  // radians
        float Spin = 6.0f;   // radians per second of the flutter
    };
    float EffectiveAlpha();
    void Launch();
    void Step(float dtSec);
    void Clear();

    std::vector<Piece> _pieces;
    std::minstd_rand _random{20270103u};
    float _time = 0.0f;
    bool _shown = false;  // the window was visible on the last tick
};

}  // namespace Quorlin::Casual::SDK
