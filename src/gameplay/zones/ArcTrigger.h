#pragma once
// Keeps an authored arc volume on its parent's ground plane: at start its local y becomes 0.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Quorlin::Dunmarrow {

class ArcTrigger : public engine::Component {
public:
    void OnStart() override {
        engine::Vec3 p = transform().LocalPosition();
        transform().SetLocalPosition({p.x, 0.0f, p.z});
    }
};

}  // namespace Quorlin::Dunmarrow
