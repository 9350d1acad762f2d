#pragma once
// A ripple through the cells of an object field: a ring wave that starts at Center when the component is
// enabled and spreads outwards at Speed. Zones switch it on for the field the fighter jumps away from.
// Placed on the cells' root; its direct children are the cells.
//
// Each enable captures the cells' local positions as they are then (raised cells ripple about where they
// stand) and restarts the wave. With r = the cell's distance from Center across the field (measured
// perpendicular to Axis) and s = seconds since enabled, a cell moves along Axis by
//     Amplitude * exp(-Damping * r) * sin(2 pi (Speed * s - r) / Wavelength)   while r <= Speed * s,
// and stays at rest ahead of the front (the offset is 0 at the front, so cells join the wave smoothly).
// Disabling puts every cell back at its captured position. Positions, Center and Axis are in the root's
// local space, so the ripple moves with the field.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class ObjectRippleDeformer : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    float Amplitude = 0.5f;      // crest height at the centre, world units
    float Wavelength = 4.0f;     // distance between crests, units (a value <= 0 is read as 1)
    float Speed = 6.0f;          // travel of the wave front, units per second
    float Damping = 0.1f;        // amplitude lost per unit of distance from the centre (exponential)
    engine::Vec3 Center{0.0f};   // origin of the wave in the root's local space
    engine::Vec3 Axis{0, 1, 0};  // direction the cells move (local); zero is read as up

    // Radius the front has reached, units.
    float FrontRadius() const { return _elapsedSec * (Speed > 0.0f ? Speed : 0.0f); }
    size_t CellCount() const { return _cells.size(); }
    // Local position of cell i when the ripple was enabled.
    const engine::Vec3& BasePosition(size_t i) const { return _cells[i].Base; }

    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    struct Cell {
        engine::Ref<engine::GameObject> Object;
        engine::Vec3 Base{0.0f};  // local position when enabled
        float Radius = 0.0f;      // distance from Center across the field
    };
    void Capture();

    std::vector<Cell> _cells;
    engine::Vec3 _axis{0, 1, 0};  // normalised Axis of the capture
    float _elapsedSec = 0.0f;     // game time since enabled
};
