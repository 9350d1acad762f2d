#pragma once
// Raises an event set up in a template, so that animation events and buttons can reach any bound call.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Quorlin::Casual::SDK {

class QuorlinInvokeEventFromInspector : public engine::Component {
public:
    using engine::Component::Invoke;  // the delayed call by name stays reachable
    engine::Event<> Event;

    void Invoke() { Event.Invoke(); }
};

}  // namespace Quorlin::Casual::SDK
