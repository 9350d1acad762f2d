#include "flow/FlowTypeRegistration.h"

#include "engine/assets/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/render/scene/RenderFields.h"
#include "engine/vcam/scene/CameraBrainComponent.h"
#include "engine/vcam/scene/VirtualCameraComponent.h"
#include "flow/AfterLevelDisabler.h"
#include "flow/EnvironmentData.h"
#include "flow/GameEndHelper.h"
#include "flow/GameManager.h"
#include "flow/GameStartHelper.h"
#include "flow/LevelController.h"
#include "flow/LevelPieces.h"
#include "frame/ConfigEnumNames.h"

namespace Quorlin::Casual::SDK {

void RegisterFlowTypes() {
    using engine::TypeBuilder;
    engine::StructFields<DailyRewardEntity>::Define(
        "DailyRewardEntity", engine::Field("isSkin", &DailyRewardEntity::isSkin),
        engine::Field("Value", &DailyRewardEntity::Value),
        engine::Field("AlternativeValue", &DailyRewardEntity::AlternativeValue));
    // What scene and template events may bind on the manager: the score and coin sources that content
    // wires, the flow entry points and the switches.
    GameManager::RegisterType();
    engine::Register<GameStartHelper>("GameStartHelper")
        .Field("OnPressedEvent", &GameStartHelper::OnPressedEvent)
        .Method("OnPointerDown", &GameStartHelper::OnPointerDown);
    GameEndHelper::RegisterType();
    AfterLevelDisabler::RegisterType();
    LevelController::RegisterType();
    // The views a level's template fields hold, by name: an error about a reference that lacks one
    // names the view, not the compiler's spelling of the type. Abstract: a template cannot add one.
    engine::Register<LevelZoneView>("LevelZoneView");
    engine::Register<LevelBridgeView>("LevelBridgeView");
    engine::Register<EnvironmentData>("EnvironmentData")
        .Field("UseBorder", &EnvironmentData::UseBorder)
        .Field("BuildingMaterial", &EnvironmentData::BuildingMaterial)
        .Field("BridgeVisualID", &EnvironmentData::BridgeVisualID)
        .Field("UseCellColors", &EnvironmentData::UseCellColors)
        .Field("CellColor", &EnvironmentData::CellColor)
        .Field("CellMaxColor", &EnvironmentData::CellMaxColor);
}

}  // namespace Quorlin::Casual::SDK
