/*
 * Keeps the accept switch of the consent dialog and mirrors it onto the dialog's images and
 * confirm button. A click flips the stored flag and passes the new value to Accept, which only
 * updates what is shown. Both are also registered by name, so scene events can call either one.
 */
#include "frame/QuorlinGDPRCanvas.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"

namespace Quorlin::AppSDK {

void QuorlinGDPRCanvas::AcceptClick_GUIAction() {
    _isAccepted = !_isAccepted;
    Accept(_isAccepted);
}

// Does not store the value: after a direct call, the next click still flips the flag left by the
// previous click. Each reference is tested on its own, so a dialog lacking one part still updates
// the others.
void QuorlinGDPRCanvas::Accept(bool accept) {
    if (engine::GameObject* img = _acceptInactiveImg.Get()) img->SetActive(accept);
    if (engine::GameObject* state = _acceptedState.Get()) state->SetActive(accept);
    if (engine::GameObject* img = _okInactiveImg.Get()) img->SetActive(!accept);
    if (engine::Button* ok = _okBtn.Get()) ok->SetInteractable(accept);
}

// These three have empty bodies but must exist, because RegisterType binds them by address for
// scene events.
void QuorlinGDPRCanvas::ShowHide(bool show) { (void)show; }
void QuorlinGDPRCanvas::OKClick_GUIAction() {}
void QuorlinGDPRCanvas::OpenUrl_GUIAction() {}

void QuorlinGDPRCanvas::RegisterType() {
    engine::Register<QuorlinGDPRCanvas>("QuorlinGDPRCanvas")
        .Base<engine::Component>()
        .Field("_animator", &QuorlinGDPRCanvas::_animator)
        .Field("_acceptedState", &QuorlinGDPRCanvas::_acceptedState)
        .Field("_acceptBtn", &QuorlinGDPRCanvas::_acceptBtn)
        .Field("_acceptInactiveImg", &QuorlinGDPRCanvas::_acceptInactiveImg)
        .Field("_okBtn", &QuorlinGDPRCanvas::_okBtn)
        .Field("_okInactiveImg", &QuorlinGDPRCanvas::_okInactiveImg)
        .Field("_gdprTitleText", &QuorlinGDPRCanvas::_gdprTitleText)
        .Field("_gdprUpperText", &QuorlinGDPRCanvas::_gdprUpperText)
        .Field("_gdprAccept", &QuorlinGDPRCanvas::_gdprAccept)
        .Field("_isAccepted", &QuorlinGDPRCanvas::_isAccepted)
        .Method("AcceptClick_GUIAction", &QuorlinGDPRCanvas::AcceptClick_GUIAction)
        .Method("Accept", &QuorlinGDPRCanvas::Accept)
        .Method("ShowHide", &QuorlinGDPRCanvas::ShowHide)
        .Method("OKClick_GUIAction", &QuorlinGDPRCanvas::OKClick_GUIAction)
        .Method("OpenUrl_GUIAction", &QuorlinGDPRCanvas::OpenUrl_GUIAction);
}

}  // namespace Quorlin::AppSDK
