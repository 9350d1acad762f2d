#pragma once
// What the level controller asks of a level's pieces: its arena zones, their bot groups and buildings,
// and the bridges between them. The pieces live in gameplay above the flow and implement these; the
// level template names them in the controller's fields.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace Quorlin::Casual::SDK {

class EnvironmentData;

class BotGroupView : public engine::Component {
public:
    // Called once when the group's last counted bot dies.
    virtual void SetCleanZoneCallback(std::function<void()> callback) = 0;
    // The power the whole group is worth, split over its bots when it initializes.
    virtual float GroupPowerPercent() const = 0;
    virtual void SetGroupPowerPercent(float percent) = 0;
    virtual void Initialize(bool waitTriggerForActivation) = 0;
};

class BuildingView : public engine::Component {
public:
    virtual void Construct(const EnvironmentData* environmentData) = 0;
};

class LevelBridgeView : public engine::Component {
public:
    // The zone behind the bridge was cleaned.
    virtual void Activate() = 0;
    virtual void SwitchVisual(const EnvironmentData* environmentData) = 0;
};

class LevelZoneView : public engine::Component {
public:
    // The zone's content root, or null.
    virtual engine::GameObject* ZoneProxyObject() const = 0;
    // The zone's building and bot group, or null.
    virtual BuildingView* ZoneBuilding() const = 0;
    virtual BotGroupView* ZoneBots() const = 0;
    virtual void DressField(const EnvironmentData* environmentData) = 0;
    virtual void SetIsFirst() = 0;
    virtual void SetIsLast() = 0;
    virtual void SetThisZoneId(int index) = 0;
    virtual void SetNextZoneId(int index) = 0;
};

}  // namespace Quorlin::Casual::SDK
