/*
 * Gives the shared rig the look of one skin: Dress switches the headgear objects, then Apply
 * colours the renderers by object name and sets the body scale. It runs on creation, and has to be
 * called again after a field changes.
 */
#include "skins/SkinAppearance.h"

#include "engine/assets/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/scene/MeshRenderer.h"
#include "skins/SkinsPresetField.h"

namespace Quorlin::Casual::SDK {

namespace {
// A string shorter than the prefix compares as different, so short names are fine.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Walks the whole tree below the object. With headgear "Cap", "Headgear_Cap" is switched on and
// "Headgear_Hat" off; an empty name switches all of them off.
void Dress(engine::GameObject& object, const std::string& headgear) {
    for (engine::GameObject* child : object.transform().Children()) {
        const std::string& name = child->name();
        if (StartsWith(name, SkinAppearance::HEADGEAR_PREFIX))
            child->SetActive(!headgear.empty() && name == SkinAppearance::HEADGEAR_PREFIX + headgear);
        Dress(*child, headgear);
    }
}
}  // namespace

void SkinAppearance::OnCreate() { Apply(); }

void SkinAppearance::Apply() {
    Dress(gameObject(), Headgear);
    for (engine::MeshRenderer* r : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name();
        // The match is case-sensitive, and a renderer whose name fits none of the four prefixes
        // keeps its colour.
        if (StartsWith(name, "Primary")) r->SetColor("_BaseColor", PrimaryColor);
        else if (StartsWith(name, "Secondary")) r->SetColor("_BaseColor", SecondaryColor);
        else if (StartsWith(name, "Skin")) r->SetColor("_BaseColor", SkinColor);
        else if (StartsWith(name, "Accent")) r->SetColor("_BaseColor", AccentColor);
    }
    engine::GameObject& model = Model ? *Model : gameObject();
    // The scale is set, not multiplied, so repeated calls to Apply do not make the body grow.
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
        .Method("Apply", &SkinAppearance::Apply);
}

}  // namespace Quorlin::Casual::SDK
