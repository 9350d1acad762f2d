#pragma once
// On the fighter: crossing a zone's entry volume switches that zone on (deformer, bots, attacks, fever,
// entry blocker); crossing its exit volume switches it off and, unless it is the last zone, plays the
// exit blocker and switches the next zone's content on. Each volume acts once: its collider is disabled
// on first contact.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Quorlin::Dunmarrow {

class CharacterAttack;

class CharacterBridgeHandler : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    engine::Ref<Dunmarrow::CharacterAttack> CharacterAttack;
    // The scene's fever meter is shown on entry and hidden on exit; these are raised beside that.
    engine::Event<> OnShowFever;
    engine::Event<> OnHideFever;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void ShowFever(bool show);
};

}  // namespace Quorlin::Dunmarrow
