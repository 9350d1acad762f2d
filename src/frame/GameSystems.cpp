/*
 * Puts the game's systems on an engine and returns pointers to them for the caller's use. The
 * order of the calls is the order in which systems run within a phase, so moving a line changes
 * which system sees another's results in the same frame.
 */
#include "frame/GameSystems.h"

#include <memory>

#include "engine/anim/scene/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/scene/LayerMask.h"
#include "engine/physics/scene/Physics.h"
#include "engine/physics/scene/PhysicsSystem.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/scene/RenderSystem.h"
#include "engine/tween/scene/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/vcam/scene/ImpulseSystem.h"

namespace Quorlin::AppSDK {

GameSystems InstallGameSystems(engine::Engine& engine, engine::Renderer* renderer) {
    GameSystems systems;
    systems.Physics = &engine::PhysicsSystem::Install(engine);
    // Heaved cells must reach the bots' triggers but never shove the fighter.
    engine::Physics::IgnoreLayerCollision(engine::LayerMask::NameToLayer("Cell"),
                                          engine::LayerMask::NameToLayer("Player"));
    systems.Tweens = &engine::TweenSystem::Install(engine);
    systems.Animators = &engine::AnimatorSystem::Install(engine);
    systems.Impulses = &engine::ImpulseSystem::Install(engine);
    systems.Pool = &engine::ObjectPool::Install(engine);
    // Looked up first so that a repeated call returns the interface system already there;
    // AddSystem takes ownership of a new one and the struct only points to it.
    systems.Ui = engine.GetSystem<engine::UiSystem>();
    if (!systems.Ui) systems.Ui = &engine.AddSystem(std::make_unique<engine::UiSystem>(engine));
    systems.Render = &engine::RenderSystem::Install(engine, renderer);
    return systems;
}

}  // namespace Quorlin::AppSDK
