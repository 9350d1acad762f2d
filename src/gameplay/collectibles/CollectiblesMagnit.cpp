/*
 * Polls the key once per frame and, on the press, starts a tween of the object's own scale towards
 * MaxScale; nothing here scales it back.
 */
#include "gameplay/collectibles/CollectiblesMagnit.h"

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/tween/scene/TweenTransform.h"

namespace Quorlin::Dunmarrow {

void CollectiblesMagnit::OnFrame() {
    if (engine::Engine::Current().Input().GetKeyDown(KEY))
        engine::TweenTransform::Scale(transform(), engine::Vec3(MaxScale), SCALE_SEC);
}

void CollectiblesMagnit::RegisterType() {
    engine::Register<CollectiblesMagnit>("CollectiblesMagnit").Field("MaxScale", &CollectiblesMagnit::MaxScale);
}

}  // namespace Quorlin::Dunmarrow
