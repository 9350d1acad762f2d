#include "deform/ColorByHeight.h"

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/MoveLog.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"

namespace Quorlin::Dunmarrow {

float ColorByHeight::HeightFactor(float worldY) const {
    const float h = worldY + HeightOffset;
    if (!(MaxHeight > 0.0f)) return h > 0.0f ? 1.0f : 0.0f;
    return engine::math::Clamp01(h / MaxHeight);
}

ColorByHeight::ColorByHeight() = default;
ColorByHeight::~ColorByHeight() = default;

void ColorByHeight::OnStart() {
    _meshRenderers.clear();
    _moves = std::make_unique<engine::MoveLog>();  // a new one: the old one leaves what it watched
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false)) _meshRenderers.emplace_back(r);
    _heightValues.assign(_meshRenderers.size(), 0.0f);
    _writtenValues.assign(_meshRenderers.size(), engine::Color(0.0f));
    _visits.assign(_meshRenderers.size(), Visit{});
    for (size_t i = 0; i < _meshRenderers.size(); ++i) {
        _visits[i].Renderer = _meshRenderers[i].Get();
        _visits[i].Transform = &_visits[i].Renderer->transform();
        _moves->Watch(_visits[i].Renderer->transform(), reinterpret_cast<void*>(i + 1));
    }
    _checkedDeaths = engine::Component::DeathCount();
    _visited = false;
    if (MatID != 0)
        engine::Log::Warning("ColorByHeight on '" + gameObject().name() + "': material " + std::to_string(MatID) +
                             " does not exist (renderers have one material, index 0); nothing is tinted");
    _init = true;
}

namespace {
constexpr size_t PREFETCH_AHEAD = 16;

}  // namespace

bool ColorByHeight::SameBits(const Settings& a, const Settings& b) {
    using engine::math::SameBits;
    return SameBits(a.DefaultColor, b.DefaultColor) && SameBits(a.MaxColor, b.MaxColor) &&
           SameBits(a.MaxHeight, b.MaxHeight) && SameBits(a.HeightOffset, b.HeightOffset) && a.Tint == b.Tint;
}

void ColorByHeight::Prefetch(const Visit& v) {
    // The transform (read only when it moved, or was never read), the slot's instance and the
    // material's revision (their last members).
    if (v.Moved || !v.Seen)
        __builtin_prefetch(reinterpret_cast<const char*>(&v.Transform->Children()) + sizeof(void*) * 4);
    __builtin_prefetch(reinterpret_cast<const char*>(&v.Renderer->Slot()) + sizeof(engine::MaterialSlot) -
                       sizeof(void*));
    __builtin_prefetch(reinterpret_cast<const char*>(v.Material) + sizeof(engine::Material) - sizeof(uint64_t));
}

void ColorByHeight::ForgetDead() {
    for (size_t i = 0; i < _visits.size(); ++i)
        if (_visits[i].Renderer && !_meshRenderers[i]) _visits[i] = Visit{};
    _checkedDeaths = engine::Component::DeathCount();
}

void ColorByHeight::Revisit(size_t i, bool tint) {
    Visit& v = _visits[i];
    const float h = HeightFactor(v.Transform->Position().y);
    v.Version = v.Transform->Version();  // read clean: any later move changes it, and is listed
    v.Seen = true;
    v.Moved = false;
    _heightValues[i] = h;
    if (!tint) return;
    const engine::Color color = DefaultColor + (MaxColor - DefaultColor) * h;
    engine::Material& material = v.Renderer->MaterialInstance();  // what SetColor writes to
    // The same colour into the same, untouched material: the write would change nothing.
    if (!(v.Material == &material && v.Revision == material.Revision() && _writtenValues[i] == color)) {
        material.SetColor(ColorName, color);
        v.Material = &material;
        v.Revision = material.Revision();
        _writtenValues[i] = color;
    }
    v.Stands = _writtenValues[i] == color;
}

void ColorByHeight::OnFrame() {
    if (!_init) return;
    const bool tint = MatID == 0;
    if (tint && ColorName != _writtenName) {
        for (Visit& v : _visits) v.Material = nullptr;
        _writtenName = ColorName;
    }
    if (_checkedDeaths != engine::Component::DeathCount()) ForgetDead();
    // A transform gone with its object left the log by itself; a listed index is a visit still there.
    for (void* user : _moves->Take())
        if (user) _visits[reinterpret_cast<size_t>(user) - 1].Moved = true;
    const Settings now{DefaultColor, MaxColor, MaxHeight, HeightOffset, tint};
    // Bit for bit, so that a change the comparisons would miss (0 for -0, a NaN) still counts.
    const bool same = _visited && SameBits(now, _settings);
    _settings = now;
    _visited = true;
    const size_t count = _visits.size();
    for (size_t i = 0; i < count; ++i) {
        // The test below reads three objects a cell, scattered over the heap: ask for a later cell's
        // lines now, so the loop does not wait on each in turn.
        if (i + PREFETCH_AHEAD < count) Prefetch(_visits[i + PREFETCH_AHEAD]);
        const Visit& v = _visits[i];
        if (!v.Renderer) continue;
        // Unmoved since its last visit (the version moves on any write to it or an ancestor), under the
        // same settings: the same height and colour. Then only a change of its material asks for a write.
        if (same && v.Seen && !v.Moved &&
            (!tint || (v.Stands && v.Material && v.Renderer->HasMaterialInstance() &&
                       &v.Renderer->MaterialInstance() == v.Material && v.Material->Revision() == v.Revision)))
            continue;
        Revisit(i, tint);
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
