#pragma once
// Owns and advances every tween of one engine.
//
// The engine creates one manager, installs it with SetDefault (the Tween factories use it) and calls
// Update once per frame, in the tween phase of the frame after routines. Tweens run on game time unless
// set to unscaled time.
//
// Changes made by callbacks during Update are safe: a tween created there starts updating on the next
// Update (it is not advanced in the frame that created it); a tween killed there stops at once and is
// removed when the update pass is over; a target that dies mid-pass silences its tween before its next
// write. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class TweenManager {
public:
    // Path subdivisions when none are asked for: enough for an even speed along gentle curves.
    static constexpr int DEFAULT_PATH_SUBDIVISIONS = 10;

    TweenManager() = default;
    // Ends every tween silently: callbacks must not run into an engine that is shutting down.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The installed manager; before any is installed, a fallback that nothing updates unless asked to.
    static TweenManager& Default();
    // Installs the engine's manager (null uninstalls). A manager uninstalls itself when destroyed.
    static void SetDefault(TweenManager* manager);

    // Advances every tween by the frame's game time or unscaled time, as each tween is set.
    void Update(float dtScaledSec, float dtUnscaledSec);

    // A tween of a property from its value at start (read through get after the delay) to `to`.
    // T is float, int, Vec2, Vec3 or Vec4 (Color).
    template <class T>
    TweenHandle To(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to, float durationSec,
                   TweenTarget target = {});
    // A tween of a value from `from` to `to`, handed to onValue at every step.
    template <class T>
    TweenHandle Value(T from, std::type_identity_t<T> to, float durationSec, std::function<void(T)> onValue,
                      TweenTarget target = {});
    // Along waypoints (the first is the start) in durationSec.
    TweenHandle Path(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float durationSec,
                     PathType type = PathType::Linear, int subdivisions = DEFAULT_PATH_SUBDIVISIONS,
                     TweenTarget target = {});
    // Along waypoints at unitsPerSec world units per second. A speed that is not positive cannot
    // arrive; such a tween jumps to the end on its first update rather than hang its completion forever.
    TweenHandle PathAtSpeed(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float unitsPerSec,
                            PathType type = PathType::Linear, int subdivisions = DEFAULT_PATH_SUBDIVISIONS,
                            TweenTarget target = {});
    SequenceHandle Sequence(TweenTarget target = {});
    // Calls cb after delaySec (a tween of no length, so it can be killed and waits on the tween clock).
    TweenHandle Call(float delaySec, TweenCallback cb, TweenTarget target = {});

    // Each returns how many tweens it ended. complete = true plays them to their end first.
    int KillAll(bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    // Every tween tied to this target (top-level tweens; children end with their sequence).
    int KillTarget(const TweenTarget& target, bool complete = false);
    bool IsTweening(const TweenTarget& target) const;
    // Active top-level tweens.
    int ActiveCount() const;

private:
    TweenHandle Add(std::shared_ptr<detail::Tweener> tween, TweenTarget target);
    int KillWhere(const std::function<bool(const detail::Tweener&)>& match, bool complete);
    void Sweep();

    std::vector<std::shared_ptr<detail::Tweener>> _tweens;
    bool _updating = false;  // inside Update: removal waits for the end of the pass
};

#define DM_TWEEN_EXTERN(T)                                                                                \
    extern template TweenHandle TweenManager::To<T>(std::function<T()>, std::function<void(T)>, T, float, \
                                                    TweenTarget);                                         \
    extern template TweenHandle TweenManager::Value<T>(T, T, float, std::function<void(T)>, TweenTarget);
DM_TWEEN_EXTERN(float)
DM_TWEEN_EXTERN(int)
DM_TWEEN_EXTERN(Vec2)
DM_TWEEN_EXTERN(Vec3)
DM_TWEEN_EXTERN(Vec4)
#undef DM_TWEEN_EXTERN

}  // namespace engine
