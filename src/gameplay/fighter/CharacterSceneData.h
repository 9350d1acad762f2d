#pragma once
// The scene references of a character that its other parts (movement, attacks, jumps) share.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace Quorlin::Dunmarrow {

class CharacterSceneData : public engine::Component {
public:
    engine::Ref<engine::Collider> CharacterCollider;
    engine::Ref<engine::Rigidbody> CharacterRigidbody;
    // Turned to face the direction of travel; the root itself is never turned while moving.
    engine::Ref<engine::GameObject> CharacterRotationTransform;
    engine::Ref<engine::GameObject> CharacterAttackTransform;  // where attacks are launched from
    engine::Ref<engine::GameObject> CharacterProxy;            // the visible body
};

}  // namespace Quorlin::Dunmarrow
