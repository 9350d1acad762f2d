#pragma once
// Throws the rigid bodies of an object apart with the physics engine's explosion force.
#include "engine/core/Math.h"
#include "feedback/Explosion.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Quorlin::Casual::SDK {

class ExplosionHelper {
public:
    ExplosionHelper() = delete;

    // Every body on the item and below it, from the item's world position.
    static void ExplosionManyPiecesItem(engine::GameObject* currentItem, const Explosion& explosion);
    static void ApplyExplosion(engine::Rigidbody* rigidbody, const engine::Vec3& explosionPosition,
                               const Explosion& explosion);
};

}  // namespace Quorlin::Casual::SDK
