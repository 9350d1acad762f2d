#pragma once
// The tween factories game code calls, on the installed TweenManager (TweenManager::Default()).
//
// A target property is a getter and a setter; pass the owner (a LifeToken, a Lifetime or a Ref) as the
// target so the tween ends silently when the owner is destroyed:
//
//   Tween::Move([t] { return t->Position(); }, [t](Vec3 p) { t->SetPosition(p); }, to, 0.3f, t->Life());
//
// Start values are read when the tween starts (after its delay); Value tweens take theirs at creation.
// Every tween plays on game time with DEFAULT_EASE unless told otherwise (SetUpdate, SetEase).
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class Tween {
public:
    Tween() = delete;

    template <class T>
    static TweenHandle To(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to,
                          float durationSec, TweenTarget target = {}) {
        return TweenManager::Default().To<T>(std::move(get), std::move(set), to, durationSec, std::move(target));
    }

    // World position, local position and scale of a transform.
    static TweenHandle Move(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float durationSec,
                            TweenTarget target = {});
    static TweenHandle LocalMove(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float durationSec,
                                 TweenTarget target = {});
    static TweenHandle Scale(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float durationSec,
                             TweenTarget target = {});
    // Size and anchored position of an interface rectangle.
    static TweenHandle Size(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float durationSec,
                            TweenTarget target = {});
    static TweenHandle AnchorPos(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float durationSec,
                                 TweenTarget target = {});
    // Alpha of a canvas group or image.
    static TweenHandle Fade(std::function<float()> get, std::function<void(float)> set, float to, float durationSec,
                            TweenTarget target = {});

    template <class T>
    static TweenHandle Value(T from, std::type_identity_t<T> to, float durationSec, std::function<void(T)> onValue,
                             TweenTarget target = {}) {
        return TweenManager::Default().Value<T>(from, to, durationSec, std::move(onValue), std::move(target));
    }

    static TweenHandle Path(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float durationSec,
                            PathType type = PathType::Linear,
                            int subdivisions = TweenManager::DEFAULT_PATH_SUBDIVISIONS, TweenTarget target = {});
    static TweenHandle PathAtSpeed(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float unitsPerSec,
                                   PathType type = PathType::Linear,
                                   int subdivisions = TweenManager::DEFAULT_PATH_SUBDIVISIONS, TweenTarget target = {});
    static SequenceHandle Sequence(TweenTarget target = {});
    static TweenHandle Call(float delaySec, TweenCallback cb, TweenTarget target = {});

    static int Kill(const TweenTarget& target, bool complete = false);
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenTarget& target);
};

}  // namespace engine
