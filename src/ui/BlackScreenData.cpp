#include "ui/BlackScreenData.h"

#include "ui/FullScreenController.h"

namespace Quorlin::Casual::SDK {

void BlackScreenData::Shown_AnimAction() {
    if (FullScreenController* fs = FullScreenController::Instance()) fs->InvokeOnShown();
}

}  // namespace Quorlin::Casual::SDK
