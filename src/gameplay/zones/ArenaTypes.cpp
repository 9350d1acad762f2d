#include "gameplay/zones/ArenaTypes.h"

#include "deform/DeformTypes.h"
#include "engine/assets/Fields.h"
#include "engine/render/scene/MeshRenderer.h"
#include "gameplay/bots/GroupMover.h"
#include "gameplay/attacks/BakedAttack.h"
#include "gameplay/attacks/BaseAttack.h"
#include "gameplay/attacks/CharacterAnimatorHandler.h"
#include "gameplay/attacks/CharacterAttack.h"
#include "gameplay/attacks/ComboView.h"
#include "gameplay/attacks/ParticlesPool.h"
#include "gameplay/attacks/PooledEffect.h"
#include "gameplay/attacks/EffectorAttack.h"
#include "gameplay/attacks/EffectorWithPathAttack.h"
#include "gameplay/attacks/RayPredictor.h"
#include "gameplay/attacks/RingAttack.h"
#include "gameplay/attacks/RingAttackAnimationHandler.h"
#include "gameplay/attacks/WaveAttack.h"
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
#include "deform/EffectorVal.h"
#include "deform/ObjectRippleDeformer.h"
#include "engine/anim/scene/Animator.h"
#include "engine/render/scene/LineRenderer.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "engine/vcam/scene/ImpulseSourceComponent.h"

namespace Quorlin::Dunmarrow {

namespace {

void RegisterZoneTypes() {
    engine::Register<InOutTrigger>("InOutTrigger").Field("IsInput", &InOutTrigger::IsInput);
    engine::Register<LevelJumper>("LevelJumper");
    engine::Register<Building>("Building").Field("Border", &Building::Border).Field("BuildingBody", &Building::BuildingBody);
    engine::Register<LevelBridge>("LevelBridge")
        .Field("BridgeVisual", &LevelBridge::BridgeVisual)
        .Field("OnZoneCleaned", &LevelBridge::OnZoneCleaned)
        .Method("Activate", &LevelBridge::Activate);
    engine::Register<LevelZone>("LevelZone")
        .Field("InBlocker", &LevelZone::InBlocker)
        .Field("OutBlocker", &LevelZone::OutBlocker)
        .Field("ZoneProxy", &LevelZone::ZoneProxy)
        .Field("Spawner", &LevelZone::Spawner)
        .Field("CellsRoot", &LevelZone::CellsRoot)
        .Field("SineDeformer", &LevelZone::SineDeformer)
        .Field("Jumper", &LevelZone::Jumper)
        .Field("InTrigger", &LevelZone::InTrigger)
        .Field("OutTrigger", &LevelZone::OutTrigger)
        .Field("Bots", &LevelZone::Bots)
        .Field("Building", &LevelZone::Building);
    engine::Register<CharacterBridgeHandler>("CharacterBridgeHandler")
        .Field("CharacterAttack", &CharacterBridgeHandler::CharacterAttack)
        .Field("OnShowFever", &CharacterBridgeHandler::OnShowFever)
        .Field("OnHideFever", &CharacterBridgeHandler::OnHideFever);
    engine::Register<CharacterJumper>("CharacterJumper")
        .Field("CharacterAttack", &CharacterJumper::CharacterAttack)
        .Field("JumpDuration", &CharacterJumper::JumpDuration)
        .Field("JumpDelay", &CharacterJumper::JumpDelay)
        .Field("OnCameraJumpStart", &CharacterJumper::OnCameraJumpStart)
        .Field("OnCameraJumpEnd", &CharacterJumper::OnCameraJumpEnd)
        .Field("OnShowFever", &CharacterJumper::OnShowFever)
        .Field("OnHideFever", &CharacterJumper::OnHideFever);
    engine::Register<BorderTrigger>("BorderTrigger")
        .Field("Tag", &BorderTrigger::Tag)
        .Field("IsActivator", &BorderTrigger::IsActivator);
    engine::Register<WallActivator>("WallActivator")
        .Field("MinHeight", &WallActivator::MinHeight)
        .Field("MaxHeight", &WallActivator::MaxHeight)
        .Field("SpeedLerp", &WallActivator::SpeedLerp)
        .Field("LerpProgressDone", &WallActivator::LerpProgressDone)
        .Field("DelayForRun", &WallActivator::DelayForRun);
    engine::Register<AttackCell>("AttackCell")
        .Field("MeshRenderer", &AttackCell::MeshRenderer)
        .Method("SetActive", &AttackCell::SetActive);
    engine::Register<LevelEffectorInitializer>("LevelEffectorInitializer")
        .Field("Effector", &LevelEffectorInitializer::Effector)
        .Field("TranslateY", &LevelEffectorInitializer::TranslateY)
        .Method("Initialize", &LevelEffectorInitializer::Initialize);
    engine::Register<ArcTrigger>("ArcTrigger");
    engine::Register<MeshRendererOrderLayer>("MeshRendererOrderLayer")
        .Field("SortingOrder", &MeshRendererOrderLayer::SortingOrder);
}

template <class T>
engine::ComponentType<T> RegisterAttackKind(const std::string& name) {
    auto type = engine::Register<T>(name);
    type.template Base<BaseAttack>()
        .Field("AttackEffectPrefName", &T::AttackEffectPrefName)
        .Field("AttackEffectRotation", &T::AttackEffectRotation);
    return type;
}

void RegisterAttackTypes() {
    engine::Register<BaseAttack>("BaseAttack");
    RegisterAttackKind<EffectorAttack>("EffectorAttack")
        .Field("Parent", &EffectorAttack::Parent)
        .Field("Effector", &EffectorAttack::Effector)
        .Field("Duration", &EffectorAttack::Duration)
        .Field("MaxRange", &EffectorAttack::MaxRange)
        .Field("Y", &EffectorAttack::Y);
    RegisterAttackKind<EffectorWithPathAttack>("EffectorWithPathAttack")
        .Field("Parent", &EffectorWithPathAttack::Parent)
        .Field("Effector", &EffectorWithPathAttack::Effector)
        .Field("Y", &EffectorWithPathAttack::Y)
        .Field("UseSumPathLength", &EffectorWithPathAttack::UseSumPathLength)
        .Field("SpeedForSumPathLength", &EffectorWithPathAttack::SpeedForSumPathLength)
        .Field("Duration", &EffectorWithPathAttack::Duration)
        .Field("DurationForMinDistance", &EffectorWithPathAttack::DurationForMinDistance)
        .Field("MinDistance", &EffectorWithPathAttack::MinDistance)
        .Field("RayPredictor", &EffectorWithPathAttack::RayPredictor)
        .Method("ResetEffect", &EffectorWithPathAttack::ResetEffect);
    RegisterAttackKind<WaveAttack>("WaveAttack")
        .Field("ImpulseSource", &WaveAttack::ImpulseSource)
        .Field("Impulse", &WaveAttack::Impulse)
        .Field("MinGain", &WaveAttack::MinGain)
        .Field("IgnoredRadius", &WaveAttack::IgnoredRadius)
        .Field("LayerMask", &WaveAttack::LayerMask);
    RegisterAttackKind<RingAttack>("RingAttack")
        .Field("Animator", &RingAttack::Animator)
        .Field("Proxy", &RingAttack::Proxy)
        .Field("InnerProxy", &RingAttack::InnerProxy)
        .Field("MovedTransform", &RingAttack::MovedTransform)
        .Field("RaycastDistanceMax", &RingAttack::RaycastDistanceMax)
        .Field("LayerMask", &RingAttack::LayerMask)
        .Field("Offset", &RingAttack::Offset);
    engine::Register<RingAttackAnimationHandler>("RingAttackAnimationHandler")
        .Field("OnCompleteAttack", &RingAttackAnimationHandler::OnCompleteAttack)
        .Method("OnCompleteAttack_AnimEvent", &RingAttackAnimationHandler::OnCompleteAttack_AnimEvent);
    engine::Register<RayPredictor>("RayPredictor")
        .Field("RaycastLayerMask", &RayPredictor::RaycastLayerMask)
        .Field("MaxRaycastDistance", &RayPredictor::MaxRaycastDistance)
        .Field("MovedTransform", &RayPredictor::MovedTransform)
        .Field("MaxReflectsCount", &RayPredictor::MaxReflectsCount)
        .Field("ReflectTag", &RayPredictor::ReflectTag)
        .Field("NonReflectTag", &RayPredictor::NonReflectTag)
        .Field("Line", &RayPredictor::Line)
        .Field("LineOffset", &RayPredictor::LineOffset);
    engine::Register<CharacterAnimatorHandler>("CharacterAnimatorHandler")
        .Field("AttackEndDelay", &CharacterAnimatorHandler::AttackEndDelay)
        .Method("AttackStart_AnimEvent", &CharacterAnimatorHandler::AttackStart_AnimEvent)
        .Method("AttackEffectRun_AnimEvent", &CharacterAnimatorHandler::AttackEffectRun_AnimEvent)
        .Method("AttackEnd_AnimEvent", &CharacterAnimatorHandler::AttackEnd_AnimEvent);
    engine::Register<CharacterAttack>("CharacterAttack")
        .Field("CharacterAnimatorHandler", &CharacterAttack::CharacterAnimatorHandler)
        .Field("AttackType", &CharacterAttack::AttackType)
        .Field("Attacks", &CharacterAttack::Attacks)
        .Field("MaxPower", &CharacterAttack::MaxPower)
        .Field("DefaultAttackID", &CharacterAttack::DefaultAttackID)
        .Field("PowerAttackID", &CharacterAttack::PowerAttackID)
        .Field("ComboPref", &CharacterAttack::ComboPref)
        .Field("EffectorVal", &CharacterAttack::EffectorVal)
        .Field("minEffectorVal", &CharacterAttack::minEffectorVal)
        .Field("maxEffectorVal", &CharacterAttack::maxEffectorVal)
        .Field("RayPredictor", &CharacterAttack::RayPredictor)
        .Field("minRayPredictor", &CharacterAttack::minRayPredictor)
        .Field("maxRayPredictor", &CharacterAttack::maxRayPredictor)
        .Field("LastAttackTimer", &CharacterAttack::LastAttackTimer)
        .Field("OnFeverProgress", &CharacterAttack::OnFeverProgress)
        .Field("OnSizeUp", &CharacterAttack::OnSizeUp)
        .Field("OnSuperPower", &CharacterAttack::OnSuperPower)
        .Method("SetActive", &CharacterAttack::SetActive)
        .Method("IncrementPower", &CharacterAttack::IncrementPower)
        .Method("ResetCombo", &CharacterAttack::ResetCombo);
    engine::Register<ComboView>("ComboView")
        .Field("MainText", &ComboView::MainText)
        .Field("Text", &ComboView::Text)
        .Field("Proxy", &ComboView::Proxy)
        .Field("PulseDuration", &ComboView::PulseDuration)
        .Field("PulseScale", &ComboView::PulseScale)
        .Field("LaunchDuration", &ComboView::LaunchDuration)
        .Field("LaunchY", &ComboView::LaunchY)
        .Field("MegaComboCount", &ComboView::MegaComboCount)
        .Field("MegaComboText", &ComboView::MegaComboText)
        .Field("CountModifier", &ComboView::CountModifier)
        .Method("Launch", &ComboView::Launch);
    engine::StructFields<PooledTemplate>::Define("PooledTemplate", engine::Field("Name", &PooledTemplate::Name),
                                                 engine::Field("Template", &PooledTemplate::Template),
                                                 engine::Field("Prewarm", &PooledTemplate::Prewarm));
    engine::Register<ParticlesPool>("ParticlesPool").Field("Effects", &ParticlesPool::Effects);
    engine::Register<PooledEffect>("PooledEffect").Field("MaxLifetime", &PooledEffect::MaxLifetime);
    engine::Register<BakedAttack>("BakedAttack").Field("Animator", &BakedAttack::Animator).Field("KeyCode", &BakedAttack::KeyCode);
}

}  // namespace

void RegisterArenaTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDeformTypes();
    RegisterZoneTypes();
    RegisterAttackTypes();
}

}  // namespace Quorlin::Dunmarrow
