#pragma once
// Moves and turns its own object by the impulse the virtual-camera platform computes at its position
// (cells of the fields, so that waves and pickups ripple through them). It is an impulse listener like
// the camera's: ChannelMask, Gain and Use2DDistance are the listener settings (the wave attack lowers Gain
// near its centre), named m_ChannelMask, m_Gain and m_Use2DDistance in templates.
//
// Each frame it takes last frame's impulse off (OnFrame) and puts this frame's on after every update
// (OnAfterFrame), so the object returns exactly to where it was once the impulse has passed. The drawn
// height never goes below MinY; the unclamped position is kept for the next frame.
// Movement made by others in between (the field's deformers heave the same cells) is kept: the listener
// adds the impulse on top of it instead of pinning the object where it was enabled.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/vcam/scene/ImpulseListenerComponent.h"

namespace Quorlin::Dunmarrow {

class IndependentImpulseListener : public engine::ImpulseListenerComponent {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    // Below this (world units) a change of position is float noise of the transform, not someone's move.
    static constexpr float EXTERNAL_MOVE_EPSILON = 1e-5f;

    float MinY = -5.0f;  // lowest world y the object is drawn at
    engine::Vec3 impulsePosLastFrame{0.0f};
    engine::Quat impulseRotLastFrame = engine::math::Identity();

    void OnEnable() override;
    void OnFrame() override;
    void OnAfterFrame() override;

    const engine::Vec3& Position() const { return _position; }

private:
    // Adopts what others moved since the listener last wrote the position.
    void TakeExternalMove();
    void Draw();
    // Parks the frame pass once a pass left nothing to take back.
    void Rest();

    engine::Vec3 _position{0.0f};           // the object's position with the impulse, before the floor
    engine::Vec3 _correctedPosition{0.0f};  // _position raised to MinY
    engine::Vec3 _written{0.0f};            // the world position as the listener last left it
    // The transform's version and MinY as the last frame's pass left them: a field of resting cells, with
    // nothing shaking, would otherwise re-read and re-check thousands of untouched positions a frame.
    bool _settled = false;
    uint32_t _settledVersion = 0;
    float _settledMinY = 0.0f;
};

}  // namespace Quorlin::Dunmarrow
