/*
 * Runs the registration functions of the engine modules and the game's subsystems one after
 * another, so that a single call makes their component types known. Later calls return at once,
 * which lets the executable and each test call it without knowing who came first.
 */
#include "app/GameTypes.h"

#include "camera/CameraTypes.h"
#include "deform/DeformTypes.h"
#include "engine/assets/Fields.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/render/scene/RenderSceneTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/vcam/scene/VcamTypes.h"
#include "feedback/FeedbackTypes.h"
#include "flow/FlowTypeRegistration.h"
#include "frame/FrameTypes.h"
#include "frame/SceneLoaderCanvas.h"
#include "frame/ServicesInitializer.h"
#include "gameplay/LevelWiringTypes.h"
#include "gameplay/bots/BotTypes.h"
#include "gameplay/fighter/FighterTypes.h"
#include "services/ServicesTypes.h"
#include "skins/SkinsTypes.h"
#include "ui/WindowTypes.h"

namespace Quorlin::Casual::SDK {

void RegisterGameTypes() {
    // Set before the calls below, not after them, so a call made from within one of them returns
    // instead of starting the list again. It is a plain bool without a lock: the first call has to
    // finish before another thread makes one.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterVcamTypes();
    engine::RegisterUiTypes();
    engine::RegisterRenderTypes();
    engine::RegisterPhysicsTypes();
    RegisterDeformTypes();
    AppSDK::RegisterFrameTypes();
    RegisterFlowTypes();
    // The zones, bridges and buildings the level controller wires live above the flow.
    Dunmarrow::RegisterLevelWiringTypes();
    Dunmarrow::RegisterFighterTypes();
    Dunmarrow::RegisterBotTypes();
    RegisterSkinsTypes();
    RegisterWindowTypes();
    Dunmarrow::RegisterCameraTypes();
    AppSDK::Services::RegisterServicesTypes();
    RegisterFeedbackTypes();
    using AppSDK::SceneLoaderCanvas;
    using AppSDK::Services::ServicesInitializer;
    ServicesInitializer::RegisterType();
    SceneLoaderCanvas::RegisterType();
}

}  // namespace Quorlin::Casual::SDK
