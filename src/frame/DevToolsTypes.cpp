#include "frame/DevToolsTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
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
}

}  // namespace Quorlin::AppSDK
