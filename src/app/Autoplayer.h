#pragma once
// The built-in player: a demo mode and a test driver. It plays through the same input path a person
// uses (pointer down, drag, release) and reads only what a player can see on screen: where the fighter,
// the bots, the crossings and the finish are.
//
// Each frame it picks a goal: the nearest live bot ahead while the current stretch of the level has
// bots, otherwise the nearest crossing ahead (a jumper or an exit volume), otherwise the finish. It holds
// the thumb down and drags towards the goal, around any pit in the way; close to bots it lifts the thumb to strike and
// waits for the strike to play out before pressing again.
//
// Armoured bots, which stand in walled pens, fall only to the power attack: it leaves them for last
// and keeps its release back until the fever gauge is full, then walks up to the pen's front wall and
// lets go there, so the power attack goes off against the pen. After a level it presses the window's way on (continue,
// no-thanks, retry) like a player would, and deals with the reward windows between levels.
#include <functional>
#include <optional>
#include <string>

#include "app/AutoplayerScene.h"
#include "engine/core/Engine.h"

namespace dunmarrow {

class Autoplayer {
public:
    // Finds the window-fraction centre of an active interface element by name (the session's interface).
    using ElementLocator = std::function<std::optional<engine::Vec2>(const std::string& name)>;
    void SetLocator(ElementLocator locator) { _locate = std::move(locator); }

    // Queues this frame's pointer events.
    void Feed(engine::Engine& engine);

    // Tuning, in world units and seconds.
    float StrikeRange = 9.0f;       // strike when a bot is this close (the path reaches about 7 ahead)
    float StrikeRecoverSec = 0.9f;  // time the strike needs before the next press
    float SightAheadZ = 45.0f;      // bots farther ahead than this are not yet "in this stretch"
    float PitLookAhead = 2.0f;      // how far ahead a step is checked against the pits
    float PitMargin = 0.8f;         // clearance kept from a pit's edge
    float PenStandOff = 3.0f;       // pens face -z: the power attack goes off this far short of the bots' centre
    float PenLineUp = 0.25f;        // how far off the bots' centre line the fighter may push at the wall
    float PenStallSec = 0.3f;       // release once the front wall has stopped the fighter this long
    float DetourSec = 1.0f;         // a sidestep along a wall that blocks the way to a crossing

private:
    struct Goal {
        engine::Vec3 position;
        bool isBot = false;
        bool isPen = false;  // the centre of the live armoured bots in a pen
    };
    // powerFull: the fever gauge is full, so the next release is the power attack.
    std::optional<Goal> PickGoal(const engine::Vec3& fighter, bool powerFull);
    // The heading to take towards the goal: the straight one unless its next stretch runs into a pit
    // (a failing volume for the fighter), else the nearest heading that keeps clear; zero when none does.
    engine::Vec3 SteerClearOfPits(const engine::Vec3& from, const engine::Vec3& toGoal);
    // Heads for the pen's front and lets go against its wall.
    void ApproachPen(engine::Engine& engine, double now, const engine::Vec3& from, const Goal& pen);
    // The heading to a crossing, or a sidestep along the wall that has stopped the fighter.
    engine::Vec3 DetourIfBlocked(double now, const engine::Vec3& from, const engine::Vec3& heading);
    void Press(engine::Input& input, engine::Vec2 at);
    void Drag(engine::Input& input, const engine::Vec3& worldDirection);
    void Release(engine::Input& input);

    // After a level: presses the window button a player would press to go on.
    void GoOn(engine::Input& input, double now, bool won);
    // The reward windows (daily rewards, ads chest, prize machine) stand between levels: collects the
    // daily reward, opens prize boxes while keys last, declines ads. True while one of them is up.
    bool HandleRewardWindows(engine::Input& input, double now);
    bool TapElement(engine::Input& input, double now, const std::string& name);

    ElementLocator _locate;
    AutoplayerScene _scene;  // what it looks for, found once per change of the scene
    bool _tapPending = false;
    size_t _goOnIndex = 0;
    bool _down = false;
    engine::Vec2 _anchor{0.5f, 0.72f};
    double _waitUntil = 0;
    double _windowSeenAt = -1;  // when a way on first showed; the press comes a reading pause later
    double _pressedAt = 0;
    double _rewardWindowSince = -1;  // when the current reward window was first seen up (its show plays first)
    engine::Vec3 _lastFighter{0.0f};
    double _stalledSince = -1;  // when the fighter, pushing at a pen, last stopped moving
    double _blockedSince = -1;  // when the fighter, on its way to a crossing, stopped moving
    engine::Vec3 _detour{0.0f};
    double _detourSince = 0;
    double _detourUntil = -1;
};

}  // namespace dunmarrow
