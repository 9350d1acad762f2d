#include "deform/ColorByHeight.h"

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

float ColorByHeight::HeightFactor(float worldY) const {
    const float h = worldY + HeightOffset;
    if (!(MaxHeight > 0.0f)) return h > 0.0f ? 1.0f : 0.0f;
    return engine::math::Clamp01(h / MaxHeight);
}

void ColorByHeight::OnStart() {
    _meshRenderers.clear();
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false)) _meshRenderers.emplace_back(r);
    _heightValues.assign(_meshRenderers.size(), 0.0f);
    _written.assign(_meshRenderers.size(), Written{});
    if (MatID != 0)
        engine::Log::Warning("ColorByHeight on '" + gameObject().name() + "': material " + std::to_string(MatID) +
                             " does not exist (renderers have one material, index 0); nothing is tinted");
    _init = true;
}

void ColorByHeight::OnFrame() {
    if (!_init) return;
    const bool tint = MatID == 0;
    if (tint && ColorName != _writtenName) {
        _written.assign(_meshRenderers.size(), Written{});
        _writtenName = ColorName;
    }
    for (size_t i = 0; i < _meshRenderers.size(); ++i) {
        engine::MeshRenderer* r = _meshRenderers[i].Get();
        if (!r) continue;
        const float h = HeightFactor(r->transform().Position().y);
        _heightValues[i] = h;
        if (!tint) continue;
        const engine::Color color = DefaultColor + (MaxColor - DefaultColor) * h;
        engine::Material& material = r->MaterialInstance();  // what SetColor writes to
        Written& last = _written[i];
        // The same colour into the same, untouched material: the write would change nothing.
        if (last.Material == &material && last.Revision == material.Revision() && last.Value == color) continue;
        material.SetColor(ColorName, color);
        last = Written{&material, material.Revision(), color};
    }
}

void ColorByHeight::RegisterType() {
    engine::Register<ColorByHeight>("ColorByHeight")
        .Field("MatID", &ColorByHeight::MatID)
        .Field("ColorName", &ColorByHeight::ColorName)
        .Field("DefaultColor", &ColorByHeight::DefaultColor)
        .Field("MaxColor", &ColorByHeight::MaxColor)
        .Field("MaxHeight", &ColorByHeight::MaxHeight)
        .Field("HeightOffset", &ColorByHeight::HeightOffset);
}

}  // namespace Quorlin::Dunmarrow
