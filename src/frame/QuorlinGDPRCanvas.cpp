#include "frame/QuorlinGDPRCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Quorlin::AppSDK {

void QuorlinGDPRCanvas::AcceptClick_GUIAction() {
    _isAccepted = !_isAccepted;
    Accept(_isAccepted);
}

void QuorlinGDPRCanvas::Accept(bool accept) {
    if (engine::GameObject* img = _acceptInactiveImg.Get()) img->SetActive(accept);
    if (engine::GameObject* state = _acceptedState.Get()) state->SetActive(accept);
    if (engine::GameObject* img = _okInactiveImg.Get()) img->SetActive(!accept);
    if (engine::Button* ok = _okBtn.Get()) ok->SetInteractable(accept);
}

void QuorlinGDPRCanvas::ShowHide(bool show) {
    (void)show;
}
void QuorlinGDPRCanvas::OKClick_GUIAction() {}
void QuorlinGDPRCanvas::OpenUrl_GUIAction() {}

}  // namespace Quorlin::AppSDK
