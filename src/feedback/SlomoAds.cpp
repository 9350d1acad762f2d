/*
 * Polls three keys each frame and changes the engine's time scale, using SlowMoHelper for slow
 * motion and resume.
 */
#include "feedback/SlomoAds.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "feedback/SlowMoHelper.h"

namespace Quorlin::Casual::SDK {

void SlomoAds::OnFrame() {
    const engine::Input& input = engine::Engine::Current().Input();
    if (input.GetKeyDown("3")) SlowMoHelper::SlowMotion(Slomo);
    if (input.GetKeyDown("4")) SlowMoHelper::Resume();
    // Sets the scale alone, leaving the physics step as it was; key 4 restores both.
    if (input.GetKeyDown("5")) engine::Engine::Current().Time().timeScale = 0.0f;
}

void SlomoAds::RegisterType() {
    engine::Register<SlomoAds>("SlomoAds").Base<engine::Component>().Field("Slomo", &SlomoAds::Slomo);
}

}  // namespace Quorlin::Casual::SDK
