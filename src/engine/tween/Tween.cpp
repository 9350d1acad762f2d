/*
 * Gives game code static entry points that hold no state and pass each call to
 * TweenManager::Default(). The property factories go through the To template in the header, the
 * others call the manager directly. The manager is looked up anew on each call, so a tween belongs
 * to whichever one is installed at that moment.
 */
#include "engine/tween/Tween.h"

namespace engine {

// Nothing here knows about transforms: which property moves, and in which space, is decided by the
// getter and setter alone.
TweenHandle Tween::Move(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float durationSec,
                        TweenTarget target) {
    return To<Vec3>(std::move(get), std::move(set), to, durationSec, std::move(target));
}

// Same path as Move; the name only tells the reader that the accessors should work in local space.
TweenHandle Tween::LocalMove(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float durationSec,
                             TweenTarget target) {
    return To<Vec3>(std::move(get), std::move(set), to, durationSec, std::move(target));
}

TweenHandle Tween::Scale(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float durationSec,
                         TweenTarget target) {
    return To<Vec3>(std::move(get), std::move(set), to, durationSec, std::move(target));
}

TweenHandle Tween::Size(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float durationSec,
                        TweenTarget target) {
    // To<T> links only for the types instantiated in TweenManager.cpp, Vec2 among them; a new
    // value type needs a line there.
    return To<Vec2>(std::move(get), std::move(set), to, durationSec, std::move(target));
}

TweenHandle Tween::AnchorPos(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float durationSec,
                             TweenTarget target) {
    return To<Vec2>(std::move(get), std::move(set), to, durationSec, std::move(target));
}

TweenHandle Tween::Fade(std::function<float()> get, std::function<void(float)> set, float to, float durationSec,
                        TweenTarget target) {
    return To<float>(std::move(get), std::move(set), to, durationSec, std::move(target));
}

TweenHandle Tween::Path(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float durationSec, PathType type,
                        int subdivisions, TweenTarget target) {
    return TweenManager::Default().Path(std::move(set), std::move(waypoints), durationSec, type, subdivisions,
                                        std::move(target));
}

// The manager derives the duration from the path's length, so a longer path at the same speed
// takes longer.
TweenHandle Tween::PathAtSpeed(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float unitsPerSec,
                               PathType type, int subdivisions, TweenTarget target) {
    return TweenManager::Default().PathAtSpeed(std::move(set), std::move(waypoints), unitsPerSec, type, subdivisions,
                                               std::move(target));
}

SequenceHandle Tween::Sequence(TweenTarget target) { return TweenManager::Default().Sequence(std::move(target)); }

// The delay is counted like any tween's, so the callback comes from a manager Update, not from
// this call.
TweenHandle Tween::Call(float delaySec, TweenCallback cb, TweenTarget target) {
    return TweenManager::Default().Call(delaySec, std::move(cb), std::move(target));
}

// Returns how many tweens were ended; a target without a key matches none and gives 0.
int Tween::Kill(const TweenTarget& target, bool complete) {
    return TweenManager::Default().KillTarget(target, complete);
}

int Tween::KillById(const std::string& id, bool complete) { return TweenManager::Default().KillById(id, complete); }

// Reaches only the tweens of the current default manager.
int Tween::KillAll(bool complete) { return TweenManager::Default().KillAll(complete); }

bool Tween::IsTweening(const TweenTarget& target) { return TweenManager::Default().IsTweening(target); }

}  // namespace engine
