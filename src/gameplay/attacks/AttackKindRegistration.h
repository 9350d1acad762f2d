#pragma once
// The registration every attack kind starts from: the kind on top of BaseAttack with the shared effect
// fields, to which the kind adds its own.
#include <string>

#include "engine/assets/Fields.h"
#include "engine/physics/scene/LayerMask.h"
#include "gameplay/attacks/BaseAttack.h"

namespace Quorlin::Dunmarrow {

template <class T>
inline engine::ComponentType<T> RegisterAttackKind(const std::string& name) {
    auto type = engine::Register<T>(name);
    type.template Base<BaseAttack>()
        .Field("AttackEffectPrefName", &T::AttackEffectPrefName)
        .Field("AttackEffectRotation", &T::AttackEffectRotation);
    return type;
}

}  // namespace Quorlin::Dunmarrow
