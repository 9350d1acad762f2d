#pragma once
// Armour on a bot: heaved cells glance off it, so the bot's damage trigger ignores them, unless the
// fighter's power attack is playing; and that attack's blast breaks the armour, killing the bot, when
// it goes off within BreakRadius of it. So an armoured bot is the one kind only the power attack kills,
// whatever shape the worn skin's power attack takes (the ring's wave, a shock wave through the cells).
// Sits beside the bot's CellImpactDamageHandler, which asks it before each kill.
#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class BotArmour : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float BreakRadius = 4.5f;  // ground distance from the fighter within which the power attack breaks it
    float BreakDelay = 0.5f;   // seconds from the release to the blast (the power clip's effect frame)

    void OnFrame() override;
    // True while the current fighter's power attack plays: the only time a hit gets through.
    bool Yields() const;
    // Hits that glanced off so far (for the look and sound of a bounce, and for tests).
    int Deflected() const { return _deflected; }
    void Deflect() { ++_deflected; }

private:
    int _deflected = 0;
    float _yieldingFor = -1.0f;  // seconds the current power attack has played; < 0 while none does
};

}  // namespace Quorlin::Dunmarrow
