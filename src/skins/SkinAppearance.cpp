/*
 * Turns a skin's authored fields into the look of the object tree below the component. Creation
 * and colour changes both end in Apply, which switches the headgear, tints the renderers and
 * scales the body. The suit is the one part that changes with the worn colour: SetColor stores a
 * number from 1 to 3 and SwatchColor turns it into a colour, authored or computed by TurnHue.
 */
#include "skins/SkinAppearance.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/MeshRenderer.h"
#include "skins/SkinsPresetField.h"

namespace Quorlin::Casual::SDK {

namespace {
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Recurses through the whole tree, so headgear may hang at any depth; the starting object's own
// name is not tested. An empty headgear switches off every object with the prefix.
void Dress(engine::GameObject& object, const std::string& headgear) {
    for (engine::GameObject* child : object.transform().Children()) {
        const std::string& name = child->name();
        if (StartsWith(name, SkinAppearance::HEADGEAR_PREFIX))
            child->SetActive(!headgear.empty() && name == SkinAppearance::HEADGEAR_PREFIX + headgear);
        Dress(*child, headgear);
    }
}
// The colour turned round the colour wheel by `turns` of a full turn, keeping its lightness and
// saturation (a rotation about the grey axis of RGB space).
engine::Color TurnHue(const engine::Color& c, float turns) {
    const float angle = turns * 6.28318530718f;
    const float cosA = std::cos(angle), sinA = std::sin(angle);
    // At a third of a turn k and r3 both come to about 0.5 and mix returns d alone, so red (1, 0,
    // 0) becomes green. At two thirds r3 is about -0.5, mix returns b, and red becomes blue.
    const float k = (1.0f - cosA) / 3.0f, r3 = std::sqrt(1.0f / 3.0f) * sinA;
    auto mix = [&](float a, float b, float d) {
        return std::clamp(a * (cosA + k) + b * (k - r3) + d * (k + r3), 0.0f, 1.0f);
    };
    return {mix(c.x, c.y, c.z), mix(c.y, c.z, c.x), mix(c.z, c.x, c.y), c.w};
}
}  // namespace

void SkinAppearance::OnCreate() { Apply(); }

engine::Color SkinAppearance::SwatchColor(int color) const {
    if (color < 2 || color > COLOR_COUNT) return PrimaryColor;
    const size_t variant = static_cast<size_t>(color - 2);
    if (variant < ColorVariants.size()) return ColorVariants[variant];
    // With one variant authored, colour 2 takes it and colour 3 arrives here for a 2/3 turn. The
    // cast keeps the division from truncating to 0.
    return TurnHue(PrimaryColor, static_cast<float>(color - 1) / COLOR_COUNT);
}

void SkinAppearance::SetColor(int color) {
    _currentColor = color >= 1 && color <= COLOR_COUNT ? color : 1;
    Apply();
}

void SkinAppearance::Apply() {
    Dress(gameObject(), Headgear);
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name();
        if (StartsWith(name, "Primary")) r->SetColor("_BaseColor", SwatchColor(_currentColor));
        else if (StartsWith(name, "Secondary")) r->SetColor("_BaseColor", SecondaryColor);
        else if (StartsWith(name, "Skin")) r->SetColor("_BaseColor", SkinColor);
        else if (StartsWith(name, "Accent")) r->SetColor("_BaseColor", AccentColor);
    }
    engine::GameObject& model = Model ? *Model : gameObject();
    // The scale is set, not multiplied, so repeated calls do not accumulate.
    model.transform().SetLocalScale(BodyScale);
}

void SkinAppearance::RegisterType() {
    engine::Register<SkinAppearance>("SkinAppearance")
        .Field("PrimaryColor", &SkinAppearance::PrimaryColor)
        .Field("SecondaryColor", &SkinAppearance::SecondaryColor)
        .Field("SkinColor", &SkinAppearance::SkinColor)
        .Field("AccentColor", &SkinAppearance::AccentColor)
        .Field("Headgear", &SkinAppearance::Headgear)
        .Field("BodyScale", &SkinAppearance::BodyScale)
        .Field("Model", &SkinAppearance::Model)
        .Field("ColorVariants", &SkinAppearance::ColorVariants)
        .Method("Apply", &SkinAppearance::Apply);
}

}  // namespace Quorlin::Casual::SDK
