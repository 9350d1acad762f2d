#include "frame/DevToolsTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "frame/FrameRateCounterComponent.h"
#include "frame/QUORLIN_DEV_CANVAS.h"
#include "frame/QuorlinAlphaScreenshot.h"
#include "frame/QuorlinGDPRCanvas.h"

namespace Quorlin::AppSDK {

void RegisterDevToolsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterUiTypes();
    using C = QuorlinGDPRCanvas;
    engine::Register<C>("QuorlinGDPRCanvas")
        .Base<engine::Component>()
        .Field("_animator", &C::_animator)
        .Field("_acceptedState", &C::_acceptedState)
        .Field("_acceptBtn", &C::_acceptBtn)
        .Field("_acceptInactiveImg", &C::_acceptInactiveImg)
        .Field("_okBtn", &C::_okBtn)
        .Field("_okInactiveImg", &C::_okInactiveImg)
        .Field("_gdprTitleText", &C::_gdprTitleText)
        .Field("_gdprUpperText", &C::_gdprUpperText)
        .Field("_gdprAccept", &C::_gdprAccept)
        .Field("_isAccepted", &C::_isAccepted)
        .Method("AcceptClick_GUIAction", &C::AcceptClick_GUIAction)
        .Method("Accept", &C::Accept)
        .Method("ShowHide", &C::ShowHide)
        .Method("OKClick_GUIAction", &C::OKClick_GUIAction)
        .Method("OpenUrl_GUIAction", &C::OpenUrl_GUIAction);

    using D = Casual::SDK::QUORLIN_DEV_CANVAS;
    engine::Register<D>("QUORLIN_DEV_CANVAS")
        .Base<engine::Component>()
        .Field("_cohort", &D::_cohort)
        .Field("_level", &D::_level)
        .Field("_dropdownCohorts", &D::_dropdownCohorts)
        .Field("_currentCohort", &D::_currentCohort)
        .Field("_currentLevel", &D::_currentLevel)
        .Field("Panel", &D::Panel)
        .Field("Status", &D::Status)
        .Method("Initialize_GUIAction", &D::Initialize_GUIAction)
        .Method("ApplyCohort_GUIAction", &D::ApplyCohort_GUIAction)
        .Method("ApplyCohort_V2_GUIAction", &D::ApplyCohort_V2_GUIAction)
        .Method("ApplyLevel_GUIAction", &D::ApplyLevel_GUIAction)
        .Method("Toggle_GUIAction", &D::Toggle_GUIAction)
        .Method("SaveAlphaScreenshot_GUIAction", &D::SaveAlphaScreenshot_GUIAction);

    using F = Dev::FrameRateCounterComponent;
    engine::Register<F>("FrameRateCounterComponent")
        .Base<engine::Component>()
        .Field("_toggle", &F::_toggle)
        .Field("Label", &F::Label)
        .Method("Activate", &F::Activate);

    using A = Dev::QuorlinAlphaScreenshot;
    engine::Register<A>("QuorlinAlphaScreenshot")
        .Base<engine::Component>()
        .Field("Width", &A::Width)
        .Field("Height", &A::Height)
        .Field("UpScale", &A::UpScale)
        .Field("AlphaBackground", &A::AlphaBackground)
        .Method("SaveScreenshot", &A::SaveScreenshotAction);
}

}  // namespace Quorlin::AppSDK
