#pragma once
// The look of one skin on the shared humanoid rig: a skin template is the base fighter (or the bare rig
// for previews) plus this component with the skin's colours, proportions and headgear, so every skin
// keeps the same bones, colliders and animations.
//
// Paints the mesh renderers below its object by the first word of their object's name: "Primary...",
// "Secondary...", "Skin...", "Accent..." take the colour of that name. Headgear: of the objects named
// "Headgear_<Name>" below it, only the one named by Headgear stays active. Proportions scale Model.
//
// A skin comes in three colours, the swatches of the customize window: colour 1 is the suit as authored
// (PrimaryColor), colours 2 and 3 repaint the suit with ColorVariants (or, when a skin names none, with
// its own suit colour turned a third and two thirds round the colour wheel).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Quorlin::Casual::SDK {

class SkinAppearance : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string HEADGEAR_PREFIX = "Headgear_";

    engine::Color PrimaryColor{0.2f, 0.45f, 0.95f, 1.0f};    // suit
    engine::Color SecondaryColor{0.15f, 0.15f, 0.2f, 1.0f};  // trousers, boots, gloves
    engine::Color SkinColor{0.96f, 0.78f, 0.62f, 1.0f};      // head and hands
    engine::Color AccentColor{1.0f, 0.85f, 0.2f, 1.0f};      // chest plate, belt, headgear
    std::string Headgear;                                    // "" for none
    engine::Vec3 BodyScale{1.0f, 1.0f, 1.0f};                // proportions of Model
    engine::Ref<engine::GameObject> Model;                   // the scaled body; none: this object
    std::vector<engine::Color> ColorVariants;                // suit of colours 2 and 3; empty: derived

    static constexpr int COLOR_COUNT = 3;

    void OnCreate() override;
    // Paints and dresses the rig again (after a field change).
    void Apply();
    // The suit colour of colour 1, 2 or 3 (other numbers: colour 1).
    engine::Color SwatchColor(int color) const;
    // Wears colour 1, 2 or 3 and repaints.
    void SetColor(int color);
    int CurrentColor() const { return _currentColor; }

private:
    int _currentColor = 1;
};

}  // namespace Quorlin::Casual::SDK
