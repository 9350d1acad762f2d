#pragma once
// The bot's death trigger: the first collider tagged Tag ("Cell") that enters the trigger on this object
// kills the bot. The kill is reported once through OnDamage (with the cell's world position) to the
// bot's movement and reaction components, then to OnDamageDelayedEvent, and the fighter gains this bot's
// share of power.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "gameplay/fighter/IDamageHandler.h"

namespace Quorlin::Dunmarrow {

class CellImpactDamageHandler : public engine::Component, public IDamageHandler {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    std::string Tag = "Cell";              // tag of the colliders that kill
    engine::Event<> OnDamageDelayedEvent;  // template-bound reactions, after OnDamage
    float FillPlayerFeverValue = 0.0f;     // power the fighter gains for this bot; set by the group

    DamageEvent& OnDamage() override { return _onDamage; }
    bool IsKilled() const { return _isKilled; }

    void OnTriggerEnter(engine::Collider& other) override;
    // The kill itself, as from a hit at hitFrom (world); nothing once killed.
    void Kill(const engine::Vec3& hitFrom);

private:
    DamageEvent _onDamage;
    bool _isKilled = false;
};

}  // namespace Quorlin::Dunmarrow
