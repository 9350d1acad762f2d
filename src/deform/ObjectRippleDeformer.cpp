/*
 * Moves an object's direct children along one axis as a fading sine wave. Enabling takes a
 * snapshot of the children and zeroes the clock; each frame then computes every live child's
 * position afresh from that snapshot, so errors do not build up and disabling can restore it.
 * Center and Axis are read only at capture, while changes to the other settings show on the next
 * frame.
 */
#include "deform/ObjectRippleDeformer.h"

#include <cmath>

#include "deform/AnimationCurveField.h"
#include "deform/DeformFieldNames.h"
#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"

void ObjectRippleDeformer::Capture() {
    const float len = glm::length(Axis);
    // An Axis no longer than 1e-6 falls back to up, which avoids dividing by zero.
    _axis = len > 1e-6f ? Axis / len : engine::Vec3(0, 1, 0);
    _cells.clear();
    _cells.reserve(transform().Children().size());
    for (engine::GameObject* child : transform().Children()) {
        Cell c;
        c.Object = engine::Ref<engine::GameObject>(child);
        c.Base = child->transform().LocalPosition();
        const engine::Vec3 rel = c.Base - Center;
        // Taking away the part along the axis leaves the distance across it: with axis (0, 1, 0),
        // rel (3, 5, 4) gives 5.
        c.Radius = glm::length(rel - _axis * glm::dot(rel, _axis));
        _cells.push_back(std::move(c));
    }
}

void ObjectRippleDeformer::OnEnable() {
    Capture();
    _elapsedSec = 0.0f;
}

void ObjectRippleDeformer::OnDisable() {
    for (const Cell& c : _cells)
        if (engine::GameObject* o = c.Object.Get()) o->transform().SetLocalPosition(c.Base);
}

void ObjectRippleDeformer::OnFrame() {
    const float dt = engine::Engine::Current().Time().deltaTime;
    if (dt > 0.0f) _elapsedSec += dt;
    const float front = FrontRadius();
    const float speed = Speed > 0.0f ? Speed : 0.0f;
    const float waveNumber = 2.0f * engine::math::PI / (Wavelength > 0.0f ? Wavelength : 1.0f);
    for (const Cell& c : _cells) {
        engine::GameObject* o = c.Object.Get();
        if (!o) continue;
        float offset = 0.0f;
        // With Speed 6 the front is at 3 after 0.5 s, so a cell at radius 4 still gets offset 0.
        if (c.Radius <= front)
            offset =
                Amplitude * std::exp(-Damping * c.Radius) * std::sin(waveNumber * (speed * _elapsedSec - c.Radius));
        o->transform().SetLocalPosition(c.Base + _axis * offset);
    }
}

void ObjectRippleDeformer::RegisterType() {
    engine::Register<ObjectRippleDeformer>("ObjectRippleDeformer")
        .Field("Amplitude", &ObjectRippleDeformer::Amplitude)
        .Field("Wavelength", &ObjectRippleDeformer::Wavelength)
        .Field("Speed", &ObjectRippleDeformer::Speed)
        .Field("Damping", &ObjectRippleDeformer::Damping)
        .Field("Center", &ObjectRippleDeformer::Center)
        .Field("Axis", &ObjectRippleDeformer::Axis);
}
