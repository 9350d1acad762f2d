#pragma once
// A headless engine with the interface system, the real content folder (for the development ad screens)
// and a cohort whose main preset the test tunes; the ads facade starts each test in its launch state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Network.h"
#include "engine/ui/UiSystem.h"
#include "frame/GamePrefs.h"
#include "frame/GameSystems.h"
#include "frame/QuorlinAbTestManager.h"
#include "services/QuorlinAdsManager.h"
#include "services/QuorlinFakeFSEditorAdsCanvas.h"
#include "services/ServicesTypes.h"

namespace servicestest {

using namespace Quorlin::AppSDK::Services::Ads;
using Quorlin::AppSDK::CohortData;
using Quorlin::AppSDK::QuorlinAbTestManager;
using Quorlin::AppSDK::QuorlinFakeFSEditorAdsCanvas;
using Quorlin::Casual::SDK::CommonGameConfig;

struct RecordedEvent {
    AdsEventType Type;
    AdsEventParams Params;
};

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Quorlin::AppSDK::Services::RegisterServicesTypes();
        _oldRoot = engine::Resources::Root();
        engine::Resources::SetRoot(DM_TEST_CONTENT_DIR);
        Quorlin::AppSDK::Core::GamePrefs::UseInMemory();
        engine::Network::SetOverride(true);
        eng.Input().SetScreenSize(540, 960);
        ui = Quorlin::AppSDK::InstallGameSystems(eng).Ui;
        config = std::make_shared<CommonGameConfig>();
        CohortData cohort;
        cohort.CohortName = "Control";
        cohort.MainPreset = config;
        QuorlinAbTestManager::ActiveCohort = cohort;
        QuorlinAdsManager::Reset();
        QuorlinAdsManager::SetDevelopmentAds(false);
        Listen();
    }
    void TearDown() override {
        QuorlinAdsManager::Reset();
        QuorlinAdsManager::SetDevelopmentAds(false);
        QuorlinAbTestManager::ActiveCohort.reset();
        engine::Network::SetOverride(std::nullopt);
        engine::Resources::SetRoot(_oldRoot);
        engine::Log::SetConsoleEnabled(true);
    }

    void Listen() {
        QuorlinAdsManager::OnAdsAvailable.AddListener([this](const AdsEventParams& p) {
            events.push_back({AdsEventType::availability, p});
        });
        QuorlinAdsManager::OnAdsStarted.AddListener([this](const AdsEventParams& p) {
            events.push_back({AdsEventType::started, p});
        });
        QuorlinAdsManager::OnAdsWatch.AddListener([this](const AdsEventParams& p) {
            events.push_back({AdsEventType::watched, p});
        });
    }

    // Advances the unscaled clock to `seconds` in half-second frames (exact in binary).
    void AdvanceTo(double seconds) {
        while (eng.Time().unscaledTime + 1e-9 < seconds) eng.Frame(0.5f);
        ASSERT_DOUBLE_EQ(eng.Time().unscaledTime, seconds);
    }

    QuorlinFakeFSEditorAdsCanvas* Screen() {
        return QuorlinFakeFSEditorAdsCanvas::InstanceExist() ? QuorlinFakeFSEditorAdsCanvas::Instance() : nullptr;
    }
    bool ScreenShown() { return Screen() && Screen()->IsShown(); }

    // Presses and releases the centre of the named element through the input path, as a script would.
    bool Tap(const std::string& name) {
        eng.Frame(0.02f);  // lays out anything shown since the last frame
        auto at = ui->LocateElement(name);
        if (!at) return false;
        eng.Input().Queue({engine::InputEventType::PointerDown, *at, {}, 0});
        eng.Frame(0.02f);
        eng.Input().Queue({engine::InputEventType::PointerUp, *at, {}, 0});
        eng.Frame(0.02f);
        return true;
    }

    engine::Engine eng;
    engine::UiSystem* ui = nullptr;
    std::shared_ptr<CommonGameConfig> config;
    std::vector<RecordedEvent> events;

private:
    std::string _oldRoot;
};

}  // namespace servicestest
