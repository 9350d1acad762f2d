/*
 * Update drives the brain: it advances the active cameras, asks ChooseLive for the winner, hands a
 * change to SwitchTo, writes _output and only then calls the listeners. SwitchTo reads _output as
 * the previous frame left it, so it has to run before the new output is written. A running blend
 * always has a live camera, because SwitchTo drops the blend before it can leave _live empty.
 */
#include "engine/vcam/CameraBrain.h"

#include <algorithm>

namespace engine {
namespace {

// Slack for float sums of frame times, so a 2 s blend run in 0.1 s frames ends on the 20th frame.
constexpr float BLEND_END_SLACK = 1e-5f;

// A listener registered without an owner counts as alive until it is removed by id.
template <class L>
bool OwnerAlive(const L& listener) {
    return !listener.Owner || listener.Owner->Alive();
}

}  // namespace

void CameraBrain::AddCamera(Ref<VirtualCamera> camera) {
    if (!camera) return;
    for (const Ref<VirtualCamera>& c : _cameras) {
        if (c.Get() == camera.Get()) return;
    }
    _cameras.push_back(std::move(camera));
}

// Compares Raw, which keeps the address even when Get has turned null, so a dying camera is still
// found. _live is left alone; the next Update makes the new choice.
void CameraBrain::RemoveCamera(const VirtualCamera& camera) {
    std::erase_if(_cameras, [&](const Ref<VirtualCamera>& c) { return c.Raw() == &camera; });
}

Ref<VirtualCamera> CameraBrain::ChooseLive() const {
    Ref<VirtualCamera> best;
    for (const Ref<VirtualCamera>& c : _cameras) {
        VirtualCamera* cam = c.Get();
        if (!cam || !cam->IsActive()) continue;
        const VirtualCamera* b = best.Get();
        // With priorities 10 and 10 and stamps 3 and 7, the camera stamped 7 wins. On a full tie
        // the one registered earlier stays.
        if (!b || cam->Priority > b->Priority ||
            (cam->Priority == b->Priority && cam->ActivationStamp() > b->ActivationStamp())) {
            best = c;
        }
    }
    return best;
}

// An exact pair returns at once; wildcard matches are only remembered, so an exact pair later in
// the list still beats them. The result refers into CustomBlends or DefaultBlend, so copy it
// before changing either.
const BlendDefinition& CameraBrain::FindBlend(const std::string& from, const std::string& to) const {
    const CustomBlend* anyTo = nullptr;
    const CustomBlend* fromAny = nullptr;
    for (const CustomBlend& b : CustomBlends) {
        if (b.From == from && b.To == to) return b.Blend;
        if (!anyTo && b.From == ANY_CAMERA && b.To == to) anyTo = &b;
        if (!fromAny && b.From == from && b.To == ANY_CAMERA) fromAny = &b;
    }
    if (anyTo) return anyTo->Blend;
    if (fromAny) return fromAny->Blend;
    return DefaultBlend;
}

void CameraBrain::SwitchTo(Ref<VirtualCamera> next) {
    Ref<VirtualCamera> previous = _live;
    // Must be read before the reset below, as it decides where the new blend starts.
    const bool wasBlending = _blend.has_value();
    // Also covers a cut in the middle of a blend: the old blend is dropped and its finished
    // listeners are not called.
    _blend.reset();
    _live = next;
    if (!next || !_hasOutput) return;

    const std::string fromName = previous ? previous->Name : std::string();
    const BlendDefinition& definition = FindBlend(fromName, next->Name);
    if (definition.IsCut()) return;

    Blend blend;
    blend.Definition = definition;
    if (!wasBlending && previous) {
        blend.From = previous;
        blend.FromSnapshot = previous->State();
    } else {
        // Mid-blend (or the previous camera is gone): start from what the viewer sees now.
        blend.FromSnapshot = _output;
    }
    _blend = blend;
}

// Needs both _live and _blend. The division is sound because SwitchTo creates no blend for a Time
// that is not above 0. For a linear 2 s blend at 0.5 s the weight is 0.25, so a field of view
// going from 60 to 40 gives 55.
CameraState CameraBrain::BlendedState() const {
    const CameraState& to = _live->State();
    const CameraState& from = _blend->FromSnapshot;
    const float w = _blend->Definition.Evaluate(_blend->Elapsed / _blend->Definition.Time);
    CameraState out;
    out.Position = glm::mix(from.Position, to.Position, w);
    out.Rotation = glm::normalize(glm::slerp(from.Rotation, to.Rotation, w));
    out.FieldOfView = math::LerpUnclamped(from.FieldOfView, to.FieldOfView, w);
    return out;
}

float CameraBrain::BlendWeight() const {
    if (!_blend) return 1.0f;
    return _blend->Definition.Evaluate(_blend->Elapsed / _blend->Definition.Time);
}

bool CameraBrain::IsLive(const VirtualCamera& camera) const {
    if (_live.Get() == &camera) return true;
    return _blend && _blend->From.Get() == &camera;
}

void CameraBrain::Update(float dt, float unscaledDt) {
    const float step = std::max(IgnoreTimeScale ? unscaledDt : dt, 0.0f);
    // Dead references go first, since the loop below dereferences each entry unchecked.
    std::erase_if(_cameras, [](const Ref<VirtualCamera>& c) { return !c; });
    for (const Ref<VirtualCamera>& c : _cameras) {
        if (c->IsActive()) c->Update(step);
    }

    Ref<VirtualCamera> previous = _live;
    Ref<VirtualCamera> next = ChooseLive();
    // When the live camera has died and no other is active, both Get calls return null and look
    // equal. The leftover Raw address reveals the loss, so SwitchTo still clears _live and the
    // blend.
    const bool switched = next.Get() != _live.Get() || (!_live && _live.Raw());
    if (switched) SwitchTo(next);

    bool finished = false;
    if (_blend) {
        // Once the outgoing camera dies, the last copied state stays as the starting point.
        if (_blend->From) _blend->FromSnapshot = _blend->From->State();
        if (!switched) _blend->Elapsed += step;  // the switch frame shows weight 0
        if (_blend->Elapsed >= _blend->Definition.Time - BLEND_END_SLACK) {
            _blend.reset();
            finished = true;
        }
    }
    if (_blend) {
        _output = BlendedState();
    } else if (_live) {
        _output = _live->State();
    }
    if (_live) _hasOutput = true;

    // Callbacks run last, on a consistent brain; they may add or remove listeners and cameras.
    if (switched && _live) {
        std::erase_if(_activatedListeners, [](const auto& l) { return !OwnerAlive(l); });
        // Iterates over a copy, because a callback may change the list; one removed during the
        // round is still called this time. Owners are checked again before each call, as an
        // earlier callback may have ended one.
        const auto listeners = _activatedListeners;
        for (const auto& l : listeners) {
            if (OwnerAlive(l)) l.Callback(_live, previous);
        }
    }
    if (finished && _live) {
        std::erase_if(_finishedListeners, [](const auto& l) { return !OwnerAlive(l); });
        const auto listeners = _finishedListeners;
        const Ref<VirtualCamera> camera = _live;
        for (const auto& l : listeners) {
            if (OwnerAlive(l)) l.Callback(camera);
        }
    }
}

int CameraBrain::AddActivatedListener(ActivatedCallback callback, std::optional<LifeWatch> owner) {
    // Both kinds of listener draw from one counter, so an id is unique across the two lists and
    // RemoveListener can search both.
    const int id = _nextListenerId++;
    _activatedListeners.push_back({id, std::move(callback), std::move(owner)});
    return id;
}

int CameraBrain::AddBlendFinishedListener(BlendFinishedCallback callback, std::optional<LifeWatch> owner) {
    const int id = _nextListenerId++;
    _finishedListeners.push_back({id, std::move(callback), std::move(owner)});
    return id;
}

void CameraBrain::RemoveListener(int id) {
    std::erase_if(_activatedListeners, [id](const auto& l) { return l.Id == id; });
    std::erase_if(_finishedListeners, [id](const auto& l) { return l.Id == id; });
}

}  // namespace engine
