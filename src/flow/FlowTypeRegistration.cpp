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
    engine::Register<EnvironmentData>("EnvironmentData")
        .Field("UseBorder", &EnvironmentData::UseBorder)
        .Field("BuildingMaterial", &EnvironmentData::BuildingMaterial)
        .Field("BridgeVisualID", &EnvironmentData::BridgeVisualID)
        .Field("UseCellColors", &EnvironmentData::UseCellColors)
        .Field("CellColor", &EnvironmentData::CellColor)
        .Field("CellMaxColor", &EnvironmentData::CellMaxColor);
    // The start area's event is bound to these in the main scene.
}

}  // namespace Quorlin::Casual::SDK
