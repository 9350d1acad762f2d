/*
 * Copies a line's points and style into one LineParams that the component keeps and refills on
 * each build.
 */
#include "engine/render/scene/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

LineRenderer::~LineRenderer() { EnabledList<LineRenderer>::Remove(_listSlot); }
void LineRenderer::OnEnable() { EnabledList<LineRenderer>::Add(this, _listSlot); }
void LineRenderer::OnDisable() { EnabledList<LineRenderer>::Remove(_listSlot); }

// The returned reference points at that kept storage, so the next call overwrites what it shows.
const LineParams& LineRenderer::BuildParams() {
    // Sized first because both branches write into existing elements; shrinking keeps the capacity
    // for later frames.
    _params.Points.resize(Positions.size());
    if (UseWorldSpace) {
        std::copy(Positions.begin(), Positions.end(), _params.Points.begin());
    } else {
        const Mat4& m = transform().LocalToWorld();
        // The 1 in w makes the matrix's translation apply to the point.
        for (size_t i = 0; i < Positions.size(); ++i) _params.Points[i] = Vec3(m * Vec4(Positions[i], 1));
    }
    _params.StartWidth = StartWidth;
    _params.EndWidth = EndWidth;
    _params.StartColor = StartColor;
    _params.EndColor = EndColor;
    _params.Loop = Loop;
    _params.Blend = Additive ? ParticleBlend::Additive : ParticleBlend::Alpha;
    _params.SortingOrder = SortingOrder;
    return _params;
}

}  // namespace engine
