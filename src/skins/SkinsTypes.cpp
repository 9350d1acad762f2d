#include "skins/SkinsTypes.h"

#include "engine/assets/Fields.h"
#include "engine/ui/RectTransform.h"
#include "skins/SkinAppearance.h"
#include "skins/SkinPreviewCamera.h"
#include "skins/SkinsController.h"
#include "skins/SkinsPresetField.h"
#include "ui/CustomizeWindowController.h"

namespace Quorlin::Casual::SDK {

void RegisterSkinsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    SkinsConfigurationPreset::RegisterAsset();
    engine::Register<SkinsController>("SkinsController")
        .Field("PlayerRootObj", &SkinsController::PlayerRootObj)
        .Field("PreviewRootObj", &SkinsController::PreviewRootObj)
        .Field("PreviewCameraObj", &SkinsController::PreviewCameraObj)
        .Field("SkinsPreset", &SkinsController::SkinsPreset)
        .Method("ChangeSkin", &SkinsController::ChangeSkin)
        .Method("PreparePreview", &SkinsController::PreparePreview)
        .Method("RemovePreviewObj", &SkinsController::RemovePreviewObj)
        .Method("ShowHidePreviewCamera", &SkinsController::ShowHidePreviewCamera)
        .Method("ChangeColor", &SkinsController::ChangeColor);
    engine::Register<SkinAppearance>("SkinAppearance")
        .Field("PrimaryColor", &SkinAppearance::PrimaryColor)
        .Field("SecondaryColor", &SkinAppearance::SecondaryColor)
        .Field("SkinColor", &SkinAppearance::SkinColor)
        .Field("AccentColor", &SkinAppearance::AccentColor)
        .Field("Headgear", &SkinAppearance::Headgear)
        .Field("BodyScale", &SkinAppearance::BodyScale)
        .Field("Model", &SkinAppearance::Model)
        .Method("Apply", &SkinAppearance::Apply);
    engine::Register<SkinPreviewCamera>("SkinPreviewCamera")
        .Field("Garage", &SkinPreviewCamera::Garage)
        .Field("Turntable", &SkinPreviewCamera::Turntable)
        .Field("PreviewArea", &SkinPreviewCamera::PreviewArea)
        .Field("Distance", &SkinPreviewCamera::Distance)
        .Field("ModelHeight", &SkinPreviewCamera::ModelHeight)
        .Field("Fill", &SkinPreviewCamera::Fill)
        .Field("TurnSpeed", &SkinPreviewCamera::TurnSpeed);
}

}  // namespace Quorlin::Casual::SDK
