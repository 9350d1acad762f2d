/*
 * Implements the handle as a thin layer over a weak pointer to a Tweener. Each call locks the
 * pointer first: a query on a vanished tween returns false or zero, a command or setter does
 * nothing, and setters return the handle so a chain goes on. The lock also keeps the tweener alive
 * until the call returns, even if a callback makes its manager drop it.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/detail/Tweener.h"

namespace engine {

bool TweenHandle::IsActive() const {
    auto t = Lock();
    return t && t->IsActive();
}

// A paused tween is still active, so IsActive alone cannot tell the two apart.
bool TweenHandle::IsPlaying() const {
    auto t = Lock();
    return t && t->IsActive() && !t->IsPaused();
}

float TweenHandle::ElapsedPercentage(bool includeLoops) const {
    auto t = Lock();
    return t ? t->ElapsedPercentage(includeLoops) : 0.0f;
}

float TweenHandle::Duration(bool includeLoops) const {
    auto t = Lock();
    if (!t) return 0.0f;
    if (!includeLoops) return t->LoopDuration();
    // Three loops of 0.5 s give 1.5. A negative loop count means endless and is reported as -1,
    // which callers must not add up as seconds.
    return t->Loops() < 0 ? -1.0f : t->LoopDuration() * static_cast<float>(t->Loops());
}

int TweenHandle::CompletedLoops() const {
    auto t = Lock();
    return t ? t->CompletedLoops() : 0;
}

// Kills through this handle alone; other handles to the same tween then see it as inactive.
void TweenHandle::Kill(bool complete) {
    if (auto t = Lock()) t->Kill(complete);
}

void TweenHandle::Complete() {
    if (auto t = Lock()) t->Complete();
}

void TweenHandle::Pause() {
    if (auto t = Lock()) t->SetPaused(true);
}

// Only lifts the pause; a tween that has ended is not played again by this.
void TweenHandle::Play() {
    if (auto t = Lock()) t->SetPaused(false);
}

void TweenHandle::Restart() {
    if (auto t = Lock()) t->Restart();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = Lock()) t->SetEase(ease);
    return *this;
}

// The curve is moved only if the tween still exists; otherwise it is dropped with the parameter.
TweenHandle& TweenHandle::SetEase(EaseFunction curve) {
    if (auto t = Lock()) t->SetEase(std::move(curve));
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float delaySec) {
    if (auto t = Lock()) t->SetDelay(delaySec);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = Lock()) t->SetLoops(loops, type);
    return *this;
}

// Chooses which of the two frame times TweenManager::Update passes to this tween.
TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (auto t = Lock()) t->SetUnscaled(unscaledTime);
    return *this;
}

// Ids need not be unique: KillById ends every listed tween that carries the same one.
TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto t = Lock()) t->SetId(std::move(id));
    return *this;
}

// Also changes which target KillTarget and IsTweening find this tween under.
TweenHandle& TweenHandle::SetTarget(TweenTarget target) {
    if (auto t = Lock()) t->SetTarget(std::move(target));
    return *this;
}

TweenHandle& TweenHandle::OnStart(TweenCallback cb) {
    if (auto t = Lock()) t->SetOnStart(std::move(cb));
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback cb) {
    if (auto t = Lock()) t->SetOnUpdate(std::move(cb));
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(TweenCallback cb) {
    if (auto t = Lock()) t->SetOnStepComplete(std::move(cb));
    return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback cb) {
    if (auto t = Lock()) t->SetOnComplete(std::move(cb));
    return *this;
}

TweenHandle& TweenHandle::OnKill(TweenCallback cb) {
    if (auto t = Lock()) t->SetOnKill(std::move(cb));
    return *this;
}

TweenHandle& TweenHandle::OnWaypointChange(WaypointCallback cb) {
    if (auto t = Lock()) t->SetOnWaypoint(std::move(cb));
    return *this;
}

}  // namespace engine
