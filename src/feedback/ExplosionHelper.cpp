/*
 * Frees the rigid bodies under an object to move and pushes them apart from one shared centre. The
 * item's position is read once, before the first body is thrown, so all pieces get the same
 * origin.
 */
#include "feedback/ExplosionHelper.h"

#include "engine/core/GameObject.h"
#include "engine/physics/scene/Rigidbody.h"

namespace Quorlin::Casual::SDK {

void ExplosionHelper::ExplosionManyPiecesItem(engine::GameObject* currentItem, const Explosion& explosion) {
    if (!currentItem) return;
    const engine::Vec3 centre = currentItem->transform().Position();
    for (engine::Rigidbody* body : currentItem->GetComponentsInChildren<engine::Rigidbody>(true))
        ApplyExplosion(body, centre, explosion);
}

void ExplosionHelper::ApplyExplosion(engine::Rigidbody* rigidbody, const engine::Vec3& explosionPosition,
                                     const Explosion& explosion) {
    if (!rigidbody) return;
    // The mass is replaced before the force is added, because under mass-dependent force modes it
    // decides how far the body flies.
    if (explosion.OverrideMassForRB) rigidbody->SetMass(explosion.MassForRB);
    // A kinematic body ignores forces, so it is made dynamic first.
    rigidbody->SetKinematic(false);
    rigidbody->WakeUp();
    rigidbody->AddExplosionForce(explosion.ForceExpl, explosionPosition, explosion.Radius, explosion.UpwardModifier,
                                 explosion.ForceMode);
}

}  // namespace Quorlin::Casual::SDK
