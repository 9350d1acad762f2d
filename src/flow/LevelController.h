#pragma once
// The root component of every level template. When it starts (one frame after the level was
// instantiated at the earliest, so after GameManager's player reset) it pulls in the level's
// environment, applies its graphics preset, places secondary-skin copies and wires the zones, their
// bot groups and bridges together.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/LevelPieces.h"
#include "frame/GraphicsSettingsConfig.h"

namespace Quorlin::Casual::SDK {

class LevelController : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string DEFAULT_ENVIRONMENT = "env/default_env";

    GraphicsPresetsEnum GraphicsPreset = GraphicsPresetsEnum::Default;
    int NeededProgression = 1;  // stages to win (each cleaned zone, then the finish); the progress maximum shown
    std::vector<engine::Ref<engine::GameObject>> SecondarySkinsTransforms;  // where secondary-skin copies go
    std::string EnvironmentTemplate = DEFAULT_ENVIRONMENT;                  // resource path
    std::vector<engine::Ref<LevelZoneView>> Zones;                          // in play order
    std::vector<float> EnemiesPowerPercentForGroup;                         // per zone, its group's power share
    std::vector<engine::Ref<LevelBridgeView>> Bridges;                      // bridge i leads out of zone i
    engine::Ref<engine::GameObject> NextZoneArrow;                          // first-level hint, optional
    engine::Ref<engine::GameObject> Tutor;                                  // first-level hint, optional
    engine::Ref<LevelBridgeView> StartBridge;                               // the fighter starts on it, optional

    void OnStart() override;

    int GetMaxProgressionPoints() const { return NeededProgression; }
    // Completes the level as won once the fighter's progression reached NeededProgression.
    void CheckWin();
    // One stage of the level done: the fighter gains a progression point (progress bar, semaphore and the
    // percentage a loss reports), then the win check. Every cleaned zone counts; level templates bind the
    // finish's trigger event here so that reaching the end is the last stage.
    void StageCleared();

private:
    void PlaceSecondarySkins();
    // Zone i's cleaned callback: opens bridge i; on level 1 zone 0 also swaps the hints.
    void OnZoneCleaned(int zoneIndex);
};

}  // namespace Quorlin::Casual::SDK
