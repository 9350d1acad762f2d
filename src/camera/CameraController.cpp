/*
 * Follows the object tagged Player by adding a stored offset to its position after each frame
 * update. InitializeCamera has to run with a player present before any following happens, because
 * it records the offset, the default position and the flag that OnAfterFrame checks. Following
 * pauses while the game is over or no player can be found.
 */
#include "camera/CameraController.h"

#include "camera/CameraFieldNames.h"
#include "deform/AnimationCurveField.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "frame/RunningGame.h"

namespace Quorlin::Dunmarrow {

namespace {
engine::GameObject* FindPlayer() {
    return engine::Engine::HasCurrent() ? engine::Engine::Current().FindWithTag(CameraController::PLAYER_TAG) : nullptr;
}
}  // namespace

void CameraController::InitializeCamera() {
    player = FindPlayer();
    const engine::Vec3 own = transform().Position();
    // Without a fighter there is nothing to keep an offset from; stay uninitialized rather than fault.
    if (!player) return;
    // A camera at (0, 5, -10) and a player at (0, 0, 2) give the offset (0, 5, -12).
    offset = own - player->transform().Position();
    CameraDefaultPosition = own;
    isInitialized = true;
}

void CameraController::ResetCameraPosition() {
    // A zero default counts as none recorded, so a call before initialization leaves the camera in
    // place.
    if (CameraDefaultPosition != engine::Vec3(0.0f)) transform().SetPosition(CameraDefaultPosition);
}

void CameraController::OnAfterFrame() {
    if (Casual::SDK::RunningGame::IsGameOver() || !isInitialized) return;
    if (!player) player = FindPlayer();
    if (!player) return;
    const engine::Vec3 target = player->transform().Position();
    // Start from the camera's own position so that the axes not followed keep their values.
    engine::Vec3 p = transform().Position();
    switch (FollowAxis) {
        case CameraAxis::All: p = target + offset; break;
        case CameraAxis::X: p.x = target.x + offset.x; break;
        case CameraAxis::Y: p.y = target.y + offset.y; break;
        case CameraAxis::Z: p.z = target.z + offset.z; break;
    }
    transform().SetPosition(p);
}

void CameraController::RegisterType() {
    engine::Register<CameraController>("CameraController")
        .Base<engine::Component>()
        .Field("FollowAxis", &CameraController::FollowAxis)
        .Field("player", &CameraController::player)
        .Field("offset", &CameraController::offset)
        .Field("CameraDefaultPosition", &CameraController::CameraDefaultPosition)
        .Field("isInitialized", &CameraController::isInitialized)
        .Method("InitializeCamera", &CameraController::InitializeCamera)
        .Method("ResetCameraPosition", &CameraController::ResetCameraPosition);
}

}  // namespace Quorlin::Dunmarrow
