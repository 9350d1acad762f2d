#pragma once
// Heaves the cells of an object field near several effectors (the multi-effector variant of
// ObjectTransformEffectorDeformer, with the same cells, translate and falloff rules). It has no activity
// switch: it works every frame it is enabled.
//
//   Summary: each cell takes one smoothing step per effector, in array order, each towards that
//            effector's target when within its reach (d <= reach, never inverted), else towards rest; the
//            last effector has the last word.
//   Nearest: one effector for the whole field this frame - the one closest to this deformer's own
//            position (the first on a tie) - and one step per cell as above.
// Destroyed or missing effectors in the list are skipped; with none left the cells stay where they are.
#include <cstddef>
#include <vector>

#include "deform/DeformedCells.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class EffectorVal;

enum class EffectorsMode { Summary = 0, Nearest = 1 };

class ObjectTransformEffectorsDeformer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float TranslateX = 0.0f;  // world offset of a fully displaced cell
    float TranslateY = 1.0f;
    float TranslateZ = 0.0f;
    std::vector<engine::Ref<EffectorVal>> Effectors;  // the effectors, in the order Summary applies them
    EffectorsMode Mode = EffectorsMode::Summary;

    // Settings of the effector applied last, refreshed every frame.
    float EffectorDistance = 3.0f;
    float EffectorRecoverySpeed = 10.0f;

    size_t CellCount() const { return _cells.Count(); }
    const engine::Vec3& RestPosition(size_t i) const { return _cells.RestPosition(i); }
    // The effector Nearest mode used in the last frame (nullptr in Summary mode or with none).
    EffectorVal* LastNearest() const { return _lastNearest.Get(); }

    void OnStart() override;
    void OnFrame() override;

private:
    // One smoothing step of a cell's position for one effector.
    engine::Vec3 Step(const engine::Vec3& current, const engine::Vec3& rest, const EffectorVal& effector,
                      const engine::Vec3& effectorPos, const engine::Vec3& translate, float dtSec) const;
    EffectorVal* FindNearest() const;

    DeformedCells _cells;
    engine::Ref<EffectorVal> _lastNearest;
    // This frame's live effectors and their positions (kept between frames: no allocation once sized).
    std::vector<const EffectorVal*> _live;
    std::vector<engine::Vec3> _livePositions;
};
