#pragma once
// The engine systems the game runs on, installed in one place by the app and by every test that builds
// a game scene, so a test runs the frame the player gets.
namespace engine {
class Engine;
class PhysicsSystem;
class TweenSystem;
class AnimatorSystem;
class ImpulseSystem;
class ObjectPool;
class UiSystem;
class RenderSystem;
class Renderer;
}  // namespace engine

namespace Quorlin::AppSDK {

struct GameSystems {
    engine::PhysicsSystem* Physics = nullptr;
    engine::TweenSystem* Tweens = nullptr;
    engine::AnimatorSystem* Animators = nullptr;
    engine::ImpulseSystem* Impulses = nullptr;
    engine::ObjectPool* Pool = nullptr;
    engine::UiSystem* Ui = nullptr;
    engine::RenderSystem* Render = nullptr;
};

// Installs every system in the order they run within each frame phase (a phase runs its systems in
// install order): physics steps; then in Animate tweens, animators, camera impulses, the interface
// (layout and presses see this frame's animated poses) and the scene's renderer (particles); in Render
// the interface before the scene's renderer, which draws the interface over the scene as its overlay.
// Also sets the game's physics layer rules. A null renderer runs headless: particles still simulate and
// the interface still lays out and hit-tests. Systems already installed are kept.
GameSystems InstallGameSystems(engine::Engine& engine, engine::Renderer* renderer = nullptr);

}  // namespace Quorlin::AppSDK
