/*
 * Fills the type registry with the interface components, so that templates can name them and set
 * their fields, and scene events can call their methods. One public function runs the engine's UI
 * types, the animator and the property resolvers first, then small file-local groups that mostly
 * forward to each class's own RegisterType. A new component has to be added to one of these
 * groups, or to a function they call, to be registered from here.
 */
#include "ui/WindowTypes.h"

#include "engine/anim/scene/Animator.h"
#include "engine/assets/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/CoinBurstEffect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "skins/RewardTypes.h"
#include "ui/AccumulationHelper.h"
#include "ui/BannerBackdrop.h"
#include "ui/BannerSpaceLayout.h"
#include "ui/BlackScreenData.h"
#include "ui/CollectedCoinsLabel.h"
#include "ui/Confetti.h"
#include "ui/CustomizeTypes.h"
#include "ui/CustomizeWindowController.h"
#include "ui/DailyDayController.h"
#include "ui/DailyWindowController.h"
#include "ui/FirstMinuteTutorial.h"
#include "ui/FullScreenController.h"
#include "ui/GuiController.h"
#include "ui/HandHelper.h"
#include "ui/MultiplierLabel.h"
#include "ui/QuorlinInvokeEventFromInspector.h"
#include "ui/RewardBurst.h"
#include "ui/ScoreController.h"
#include "ui/ScoreIncreaseEffectController.h"
#include "ui/SkipOrReviveCountdownHandler.h"
#include "ui/UiPropertyResolvers.h"

namespace Quorlin::Casual::SDK {

namespace {

void RegisterGuiController() { GuiController::RegisterType(); }

void RegisterScoreTypes() {
    ScoreController::RegisterType();
    ScoreIncreaseEffectController::RegisterType();
    AccumulationHelper::RegisterType();
}

void RegisterDailies() {
    DailyDayController::RegisterType();
    DailyWindowController::RegisterType();
}

void RegisterSmallTypes() {
    BannerBackdrop::RegisterType();
    BannerSpaceLayout::RegisterType();
    CollectedCoinsLabel::RegisterType();
    Confetti::RegisterType();
    RewardBurst::RegisterType();
    FirstMinuteTutorial::RegisterType();
    MultiplierLabel::RegisterType();
    SkipOrReviveCountdownHandler::RegisterType();
    RegisterCustomizeTypes();  // the customize window's own types
    FullScreenController::RegisterType();
    BlackScreenData::RegisterType();
    HandHelper::RegisterType();
    using Q = QuorlinInvokeEventFromInspector;
    // Registered here in full rather than through a RegisterType of its own. The cast fixes the
    // exact signature, so the entry binds the Invoke that takes no arguments and returns nothing.
    engine::Register<Q>("QuorlinInvokeEventFromInspector")
        .Base<engine::Component>()
        .Field("Event", &Q::Event)
        .Method("Invoke", static_cast<void (Q::*)()>(&Q::Invoke));
}

}  // namespace

void RegisterWindowTypes() {
    // Unlike the resolvers, which install once per process, the type entries are written again on
    // each call. A registration under one of these names that runs after this function would
    // therefore replace the entry made here.
    engine::RegisterUiTypes();
    engine::Animator::RegisterType();
    RegisterUiPropertyResolvers();
    // Registered on every call: a later registration of the same name replaces the earlier one, so
    // calling this again restores the full entry.
    RegisterGuiController();
    RegisterScoreTypes();
    RegisterSmallTypes();
    RegisterRewardTypes();
    RegisterDailies();
}

}  // namespace Quorlin::Casual::SDK
