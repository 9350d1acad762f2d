/*
 * Owns the running tweens and advances them once per frame. The factories build a tweener, list it
 * under a shared pointer and hand out a weak handle, so the list is what keeps a tween alive.
 * Update advances the entries that are active and not nested, then Sweep removes those that are
 * killed, nested in a sequence or without a living target. Callbacks may add or kill tweens
 * meanwhile, so the loops work by index up to a count taken beforehand, and no entry is erased
 * while an Update runs.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/detail/CallbackTweener.h"
#include "engine/tween/detail/PathTweener.h"
#include "engine/tween/detail/PropertyTweener.h"
#include "engine/tween/detail/SequenceTweener.h"

namespace engine {
namespace {

TweenManager* g_installed = nullptr;  // the engine's manager, set by SetDefault

// Resets the manager's update flag even when a callback throws.
struct UpdatingScope {
    // Holds a reference to the manager's flag, so the manager must outlive the scope.
    explicit UpdatingScope(bool& flag) : _flag(flag) { _flag = true; }
    ~UpdatingScope() { _flag = false; }
    bool& _flag;
};

// NaN, infinite and negative times become 0, so one bad frame cannot push a tween backwards or to
// its end.
float FrameTime(float sec) { return std::isfinite(sec) && sec > 0.0f ? sec : 0.0f; }

}  // namespace

TweenManager::~TweenManager() {
    // Without this, Default() would go on returning a destroyed manager. Another installed manager
    // is left alone.
    if (g_installed == this) g_installed = nullptr;
    for (auto& tween : _tweens) tween->KillSilently();
}

TweenManager& TweenManager::Default() {
    if (g_installed) return *g_installed;
    // Built on the first call made with no manager installed. Its tweens move only when Update is
    // called on this object, and they do not pass to a manager installed later.
    static TweenManager fallback;
    return fallback;
}

// The pointer is not owned; null brings back the fallback.
void TweenManager::SetDefault(TweenManager* manager) { g_installed = manager; }

void TweenManager::Update(float dtScaledSec, float dtUnscaledSec) {
    // An Update from inside a tween callback would advance the same tweens twice in one frame.
    if (_updating) return;
    const float scaled = FrameTime(dtScaledSec);
    const float unscaled = FrameTime(dtUnscaledSec);
    {
        // The inner block ends the scope before Sweep is called, because Sweep returns at once
        // while the flag is set.
        UpdatingScope scope(_updating);
        // Tweens added by callbacks land beyond `count` and wait for the next Update.
        const std::size_t count = _tweens.size();
        // An index stays usable when a callback's new tween makes the vector reallocate; an
        // iterator would not.
        for (std::size_t i = 0; i < count; ++i) {
            std::shared_ptr<detail::Tweener> tween = _tweens[i];  // kept alive through its own callbacks
            // An earlier callback in this same pass may have killed this tween or placed it in a
            // sequence, which then drives it.
            if (!tween->IsActive() || tween->IsNested()) continue;
            tween->Advance(tween->Unscaled() ? unscaled : scaled);
        }
    }
    Sweep();
}

void TweenManager::Sweep() {
    // A kill from inside a callback also ends up here. Erasing then would shift entries under
    // Update's loop, so removal waits for the sweep at the end of that Update.
    if (_updating) return;
    std::erase_if(_tweens, [](const std::shared_ptr<detail::Tweener>& t) {
        // A dead target ends its tween silently here too, so nothing holds the owner's captures.
        if (!t->IsKilled() && !t->Target().Alive()) t->KillSilently();
        // A nested tween leaves the list because its sequence drives it from now on.
        return t->IsKilled() || t->IsNested();
    });
}

// The list takes the strong reference and the handle only a weak one, so dropping the handle does
// not stop the tween.
TweenHandle TweenManager::Add(std::shared_ptr<detail::Tweener> tween, TweenTarget target) {
    tween->SetTarget(std::move(target));
    _tweens.push_back(tween);
    return TweenHandle(tween);
}

template <class T>
TweenHandle TweenManager::To(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to,
                             float durationSec, TweenTarget target) {
    const T from = to;  // replaced by the getter's value when the tween starts
    return Add(std::make_shared<detail::PropertyTweener<T>>(std::move(get), std::move(set), from, to, durationSec),
               std::move(target));
}

template <class T>
TweenHandle TweenManager::Value(T from, std::type_identity_t<T> to, float durationSec, std::function<void(T)> onValue,
                                TweenTarget target) {
    // With no getter there is nothing to read at the start, so the given from value stands.
    return Add(std::make_shared<detail::PropertyTweener<T>>(nullptr, std::move(onValue), from, to, durationSec),
               std::move(target));
}

// The template bodies are in this file, so other files can link only against the types listed
// below. A new one also needs a PropertyTweener that can handle it.
#define DM_TWEEN_INSTANTIATE(T)                                                                                  \
    template TweenHandle TweenManager::To<T>(std::function<T()>, std::function<void(T)>, T, float, TweenTarget); \
    template TweenHandle TweenManager::Value<T>(T, T, float, std::function<void(T)>, TweenTarget);
DM_TWEEN_INSTANTIATE(float)
DM_TWEEN_INSTANTIATE(int)
DM_TWEEN_INSTANTIATE(Vec2)
DM_TWEEN_INSTANTIATE(Vec3)
DM_TWEEN_INSTANTIATE(Vec4)
#undef DM_TWEEN_INSTANTIATE

TweenHandle TweenManager::Path(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float durationSec,
                               PathType type, int subdivisions, TweenTarget target) {
    // Built before the tweener, which takes the finished path over.
    TweenPath path(std::move(waypoints), type, subdivisions);
    return Add(std::make_shared<detail::PathTweener>(std::move(set), std::move(path), durationSec), std::move(target));
}

TweenHandle TweenManager::PathAtSpeed(std::function<void(Vec3)> set, std::vector<Vec3> waypoints, float unitsPerSec,
                                      PathType type, int subdivisions, TweenTarget target) {
    TweenPath path(std::move(waypoints), type, subdivisions);
    const bool canArrive = std::isfinite(unitsPerSec) && unitsPerSec > 0.0f;
    // A path of 12 units at 4 units per second takes 3 s. A zero, negative or non-finite speed
    // gives duration 0 instead of a division that yields no usable time. The length must be read
    // before the path is moved away in the next statement.
    const float durationSec = canArrive ? path.Length() / unitsPerSec : 0.0f;
    return Add(std::make_shared<detail::PathTweener>(std::move(set), std::move(path), durationSec), std::move(target));
}

// Repeats the steps of Add, which would return a plain TweenHandle without the placement methods.
SequenceHandle TweenManager::Sequence(TweenTarget target) {
    auto seq = std::make_shared<detail::SequenceTweener>();
    seq->SetTarget(std::move(target));
    _tweens.push_back(seq);
    return SequenceHandle(seq);
}

TweenHandle TweenManager::Call(float delaySec, TweenCallback cb, TweenTarget target) {
    auto call = std::make_shared<detail::CallbackTweener>(std::move(cb));
    // The delay is the whole wait: the tweener itself is given no duration.
    call->SetDelay(delaySec);
    return Add(std::move(call), std::move(target));
}

// Common path of the kill functions. Returns the number of tweens ended here; children of a
// sequence are passed over and not counted.
int TweenManager::KillWhere(const std::function<bool(const detail::Tweener&)>& match, bool complete) {
    // Indexed over a snapshot: completing a tween runs callbacks that may add tweens to the list.
    int killed = 0;
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy of the pointer, because callbacks run by Kill may grow the vector and move its
        // elements.
        std::shared_ptr<detail::Tweener> tween = _tweens[i];
        if (!tween->IsActive() || tween->IsNested() || !match(*tween)) continue;
        tween->Kill(complete);
        ++killed;
    }
    // Within an Update this does nothing, and the killed tweens stay listed until that Update
    // sweeps.
    Sweep();
    return killed;
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const detail::Tweener&) { return true; }, complete);
}

int TweenManager::KillById(const std::string& id, bool complete) {
    return KillWhere([&id](const detail::Tweener& t) { return t.Id() == id; }, complete);
}

int TweenManager::KillTarget(const TweenTarget& target, bool complete) {
    const void* key = target.Key();
    // Tweens without a target have a null key too, so without this check an empty target would end
    // all of them.
    if (!key) return 0;
    return KillWhere([key](const detail::Tweener& t) { return t.Target().Key() == key; }, complete);
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
    const void* key = target.Key();
    // The same guard as in KillTarget: an empty target must not match every tween that has none.
    if (!key) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [key](const std::shared_ptr<detail::Tweener>& t) {
        return t->IsActive() && !t->IsNested() && t->Target().Key() == key;
    });
}

// Paused tweens count as well, and a sequence counts as one however many tweens it holds.
int TweenManager::ActiveCount() const {
    return static_cast<int>(
        std::count_if(_tweens.begin(), _tweens.end(),
                      [](const std::shared_ptr<detail::Tweener>& t) { return t->IsActive() && !t->IsNested(); }));
}

}  // namespace engine
