/*
 * Registers the arena's components with the type registry under the names that templates and scene
 * events use. RegisterArenaTypes is the entry point and lets the work run once: deformers first,
 * then zones, then attacks. Types with a RegisterType of their own describe their fields there,
 * while the few without one are registered directly here.
 */
#include "gameplay/zones/ArenaTypes.h"

#include "deform/DeformTypes.h"
#include "deform/EffectorVal.h"
#include "deform/ObjectRippleDeformer.h"
#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"
#include "gameplay/attacks/BakedAttack.h"
#include "gameplay/attacks/BaseAttack.h"
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/attacks/ComboView.h"
#include "gameplay/attacks/EffectorAttack.h"
#include "gameplay/attacks/EffectorWithPathAttack.h"
#include "gameplay/attacks/ParticlesPool.h"
#include "gameplay/attacks/PooledEffect.h"
#include "gameplay/attacks/RayPredictor.h"
#include "gameplay/attacks/RingAttack.h"
#include "gameplay/attacks/RingAttackAnimationHandler.h"
#include "gameplay/attacks/WaveAttack.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/zones/ArcTrigger.h"
#include "gameplay/zones/AttackCell.h"
#include "gameplay/zones/BorderTrigger.h"
#include "gameplay/zones/Building.h"
#include "gameplay/zones/CharacterBridgeHandler.h"
#include "gameplay/zones/CharacterJumper.h"
#include "gameplay/zones/InOutTrigger.h"
#include "gameplay/zones/LevelBridge.h"
#include "gameplay/zones/LevelEffectorInitializer.h"
#include "gameplay/zones/LevelJumper.h"
#include "gameplay/zones/LevelZone.h"
#include "gameplay/zones/MeshRendererOrderLayer.h"
#include "gameplay/zones/WallActivator.h"

namespace Quorlin::Dunmarrow {

namespace {

void RegisterZoneTypes() {
    // IsInput is the one field registered here. ZoneID and NextZoneID, which
    // CharacterBridgeHandler also reads from this volume, are not exposed by this line.
    engine::Register<InOutTrigger>("InOutTrigger").Field("IsInput", &InOutTrigger::IsInput);
    engine::Register<LevelJumper>("LevelJumper");
    Building::RegisterType();
    LevelBridge::RegisterType();
    LevelZone::RegisterType();
    CharacterBridgeHandler::RegisterType();
    CharacterJumper::RegisterType();
    BorderTrigger::RegisterType();
    WallActivator::RegisterType();
    AttackCell::RegisterType();
    LevelEffectorInitializer::RegisterType();
    // Needs no fields: the component works on its own transform at start, so being known by name
    // is enough.
    engine::Register<ArcTrigger>("ArcTrigger");
    MeshRendererOrderLayer::RegisterType();
}

void RegisterAttackTypes() {
    BaseAttack::RegisterType();
    EffectorAttack::RegisterType();
    EffectorWithPathAttack::RegisterType();
    WaveAttack::RegisterType();
    RingAttack::RegisterType();
    // The strings are what by-name callers look up, so changing one breaks them at run time, not
    // at compile time.
    engine::Register<RingAttackAnimationHandler>("RingAttackAnimationHandler")
        .Field("OnCompleteAttack", &RingAttackAnimationHandler::OnCompleteAttack)
        .Method("OnCompleteAttack_AnimEvent", &RingAttackAnimationHandler::OnCompleteAttack_AnimEvent);
    RayPredictor::RegisterType();
    CharacterAnimatorHandler::RegisterType();
    CharacterAttack::RegisterType();
    ComboView::RegisterType();
    // PooledTemplate is described as a struct with three named fields, not registered as a
    // component, and this happens before ParticlesPool registers.
    engine::StructFields<PooledTemplate>::Define("PooledTemplate", engine::Field("Name", &PooledTemplate::Name),
                                                 engine::Field("Template", &PooledTemplate::Template),
                                                 engine::Field("Prewarm", &PooledTemplate::Prewarm));
    ParticlesPool::RegisterType();
    PooledEffect::RegisterType();
    BakedAttack::RegisterType();
}

}  // namespace

void RegisterArenaTypes() {
    static bool done = false;
    if (done) return;
    // Set before the registrations run, so a call made from inside one of them returns at once
    // instead of starting over.
    done = true;
    RegisterDeformTypes();
    RegisterZoneTypes();
    RegisterAttackTypes();
}

}  // namespace Quorlin::Dunmarrow
