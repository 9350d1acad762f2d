#pragma once
// One zone's bot group. Declared with what the level set-up calls; moving, counting down kills and
// raising the zone-cleaned callback come with the bot-group work.
#include <functional>

#include "engine/core/Component.h"

namespace Quorlin::Dunmarrow {

class GroupMover : public engine::Component {
public:
    float PercentPowerForGroup = 0.0f;  // share of the fighter's power the group's kills give

    // Called once when the group's last bot dies (after the banner delay).
    void SetCleanZoneCallback(std::function<void()> callback) { _cleanZoneCallback = std::move(callback); }
    const std::function<void()>& CleanZoneCallback() const { return _cleanZoneCallback; }
    // waitForTrigger: the group stays still until its zone's entry volume is crossed.
    void Initialize(bool waitForTrigger) {
        _initialized = true;
        _waitForTrigger = waitForTrigger;
    }
    bool IsInitialized() const { return _initialized; }
    // Zone entry and exit volumes switch the group on and off.
    void Activate(bool active) { _isActive = active; }
    bool IsActive() const { return _isActive; }
    bool WaitsForTrigger() const { return _waitForTrigger; }

private:
    std::function<void()> _cleanZoneCallback;
    bool _initialized = false;
    bool _waitForTrigger = false;
    bool _isActive = false;
};

}  // namespace Quorlin::Dunmarrow
