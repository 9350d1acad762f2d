/*
 * Credits a prize-machine key on contact with the player and gives camera feedback. The touch
 * handler does everything in one call, and the shake is optional: the key counts whether or not a
 * shake source is found.
 */
#include "gameplay/collectibles/CollectibleKeyComponent.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/scene/Collider.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "flow/GameManager.h"

namespace Quorlin::Casual::SDK::Mechanics::PrizeMachine {

namespace {
// Takes its own copy of the tag to lower-case it, so "PlayerBody" matches and an empty tag does
// not. The unsigned char parameter matters because tolower is undefined for negative values.
bool TagNamesPlayer(std::string tag) {
    std::transform(tag.begin(), tag.end(), tag.begin(), [](unsigned char c) { return std::tolower(c); });
    return tag.find("player") != std::string::npos;
}
}  // namespace

void CollectibleKeyComponent::OnTriggerEnter(engine::Collider& other) {
    if (_alreadyUsed || !TagNamesPlayer(other.gameObject().tag())) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GameOver) return;
    // Set only after the checks pass, so a rejected touch leaves the key collectable on a later
    // one.
    _alreadyUsed = true;
    GenerateImpulse();
    gm->IncreaseKeys();
    engine::GameObject::Destroy(&gameObject());
}

void CollectibleKeyComponent::GenerateImpulse() {
    if (!engine::Engine::HasCurrent()) return;
    const engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
    for (engine::Component* c : engine::Engine::Current().FindObjectsOfType<engine::Component>(false)) {
        const engine::TypeInfo* info = registry.TypeOf(*c);
        if (!info || info->name != "ImpulseShakeController") continue;
        if (auto* source = c->GetComponentInChildren<engine::ImpulseSourceComponent>())
            source->GenerateImpulseWithForce(IMPULSE_FORCE);
        // Stops at the first controller found, even if it had no impulse source below it.
        return;
    }
}

void CollectibleKeyComponent::RegisterType() { engine::Register<CollectibleKeyComponent>("CollectibleKeyComponent"); }

}  // namespace Quorlin::Casual::SDK::Mechanics::PrizeMachine
