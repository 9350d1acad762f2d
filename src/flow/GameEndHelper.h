#pragma once
// An end trigger of a level: the first tagged collider to enter completes (or fails) the level.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorlin::Casual::SDK {

class GameEndHelper : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    bool isFailed = false;
    std::string Tag = "Player";
    engine::Event<> TriggeredEvent;

    void OnTriggerEnter(engine::Collider& other) override;
    // The trigger's behaviour for an entering object; fires once until ResetInvoker.
    void TriggerEntered(engine::GameObject& other);
    // The player controller calls this at every player reset.
    void ResetInvoker() { _wasInvoked = false; }
    bool WasInvoked() const { return _wasInvoked; }

private:
    bool _wasInvoked = false;
};

}  // namespace Quorlin::Casual::SDK
