#pragma once
// Chooses the live virtual camera and produces the real camera's state, blending when the live camera
// changes. The brain updates its active cameras itself, so every camera reads its target at the same
// point of the frame; call Update once per frame after the targets have moved.
//
// Live camera: among registered, alive, active cameras the highest Priority; ties go to the most
// recently activated. With none, the output holds its last state.
// Blends: the first camera ever, a Cut or a zero-time blend switch at once. Otherwise the output moves
// from the outgoing camera (which keeps updating while it stays active) to the incoming one; a switch in
// the middle of a blend starts the new blend from the output as it was at that moment. The blend starts
// on the frame the switch is seen, at weight 0, and completes after its Time of later frame time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraState.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {

class CameraBrain {
public:
    // A blend for one pair of cameras, matched on their names; ANY_CAMERA matches every camera.
    struct CustomBlend {
        std::string From;
        std::string To;
        BlendDefinition Blend;
    };
    static constexpr const char* ANY_CAMERA = "**ANY CAMERA**";

    // Called with the new live camera and the previous one (empty Ref when there was none).
    using ActivatedCallback = std::function<void(Ref<VirtualCamera> incoming, Ref<VirtualCamera> outgoing)>;
    // Called once when a blend completes, with the camera it blended to.
    using BlendFinishedCallback = std::function<void(Ref<VirtualCamera> camera)>;

    BlendDefinition DefaultBlend;           // ease in-out over 2 s
    std::vector<CustomBlend> CustomBlends;  // searched before DefaultBlend: exact pair, any->to, from->any
    bool IgnoreTimeScale = false;           // run on unscaled time, e.g. to keep blending during a pause

    void AddCamera(Ref<VirtualCamera> camera);
    void RemoveCamera(const VirtualCamera& camera);

    // One frame. Uses unscaledDt when IgnoreTimeScale is set, dt otherwise.
    void Update(float dt, float unscaledDt);
    void Update(float dt) { Update(dt, dt); }

    const CameraState& Output() const { return _output; }
    bool IsBlending() const { return _blend.has_value(); }
    // The live camera (the incoming one during a blend), or empty.
    Ref<VirtualCamera> ActiveVirtualCamera() const { return _live; }
    // True for the live camera and, during a blend, for the camera being blended from.
    bool IsLive(const VirtualCamera& camera) const;
    // Weight of the incoming camera in the running blend, 1 when not blending.
    float BlendWeight() const;
    // The blend used from `from` to `to` under the lookup order above.
    const BlendDefinition& FindBlend(const std::string& from, const std::string& to) const;

    // Listeners; `owner` ends a listener quietly once the owner dies. Returns an id for removal.
    int AddActivatedListener(ActivatedCallback callback, std::optional<LifeWatch> owner = std::nullopt);
    int AddBlendFinishedListener(BlendFinishedCallback callback, std::optional<LifeWatch> owner = std::nullopt);
    void RemoveListener(int id);

private:
    struct Blend {
        Ref<VirtualCamera> From;   // empty when blending from a frozen snapshot
        CameraState FromSnapshot;  // the outgoing state, refreshed while From lives
        BlendDefinition Definition;
        float Elapsed = 0.0f;
    };
    template <class F>
    struct Listener {
        int Id = 0;
        F Callback;
        std::optional<LifeWatch> Owner;
    };

    Ref<VirtualCamera> ChooseLive() const;
    void SwitchTo(Ref<VirtualCamera> next);
    CameraState BlendedState() const;

    std::vector<Ref<VirtualCamera>> _cameras;
    Ref<VirtualCamera> _live;
    std::optional<Blend> _blend;
    CameraState _output;
    bool _hasOutput = false;  // false until a camera has been live, so the first one cuts in
    std::vector<Listener<ActivatedCallback>> _activatedListeners;
    std::vector<Listener<BlendFinishedCallback>> _finishedListeners;
    int _nextListenerId = 1;
};

}  // namespace engine
