/*
 * Turns a skin catalogue's JSON text into a shared, read-only record and answers lookups on it.
 * RegisterAsset describes the fields and ties the resource kind to ReadCatalogue; Load then goes
 * through the resource system, which hands the file's text to that reader. While reading,
 * CatalogueContext resolves the template paths and EnumNames supplies the spelling of each
 * uniqueness. Once loaded, GetSkinInfo builds on GetSkinById to derive an analytics record from an
 * entry's uniqueness.
 */
#include "skins/SkinsConfigurationPreset.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace engine {
template <>
struct EnumNames<Quorlin::Casual::SDK::SkinUniqueness> {
    // These strings are the spellings a catalogue may use for "Uniqueness", so renaming one breaks
    // existing content. The table is a function-local static, built on the first call and then
    // returned by reference.
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::SkinUniqueness>>& Values() {
        using U = Quorlin::Casual::SDK::SkinUniqueness;
        static const std::vector<std::pair<std::string, U>> values{{"Common", U::Common},
                                                                   {"PrizeMachine", U::PrizeMachine},
                                                                   {"SurpriseChest", U::SurpriseChest},
                                                                   {"Accumulation", U::Accumulation}};
        return values;
    }
};
}  // namespace engine

namespace Quorlin::Casual::SDK {

using AppSDK::Services::SkinInfo;

namespace {

// A catalogue names templates and no scene objects.
class CatalogueContext : public engine::RecordContext {
public:
    CatalogueContext() : RecordContext("a skin catalogue") {}
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        // Any other kind is refused with a message, and error is written without a check, so the
        // caller must pass a string.
        if (kind != "template") {
            *error = "a skin catalogue names templates only, not a '" + kind + "'";
            return nullptr;
        }
        return LoadTemplate(path, "template", error);
    }
};

// Has the signature RegisterKind is given below. The context lives on the stack for this one read.
std::shared_ptr<const void> ReadCatalogue(const std::string& text, const std::string& file, std::string* error) {
    CatalogueContext ctx;
    return engine::MakeJsonRecord<SkinsConfigurationPreset>(text, file, ctx, error);
}

}  // namespace

// Linear scan that returns a copy, so the result stays valid independently of the catalogue.
std::optional<Skin> SkinsConfigurationPreset::GetSkinById(int id) const {
    for (const Skin& s : Skins)
        if (s.Index == id) return s;
    return std::nullopt;
}

std::pair<bool, SkinInfo> SkinsConfigurationPreset::GetSkinInfo(int skinIndex) const {
    using namespace AppSDK::Services;
    std::optional<Skin> skin = GetSkinById(skinIndex);
    if (!skin) return {false, {}};
    SkinInfo info;
    info.SkinUniqueness = skin->Uniqueness;
    info.SkinType = SkinType::character;
    info.SkinId = skinIndex;
    // Type and getting type are the same for every reported skin; only rarity and currency follow
    // from uniqueness. A Common entry with index 10 gives SkinId 10, rarity common and currency
    // type currency.
    info.SkinGettingType = SkinGettingType::random;
    switch (skin->Uniqueness) {
        case SkinUniqueness::Common:
            info.SkinRarityType = SkinRarityType::common;
            info.CurrencyType = CurrencyType::currency;
            return {true, info};
        case SkinUniqueness::PrizeMachine:
            info.SkinRarityType = SkinRarityType::epic;
            info.CurrencyType = CurrencyType::achievement;
            return {true, info};
        case SkinUniqueness::Accumulation:
            info.SkinRarityType = SkinRarityType::rare;
            info.CurrencyType = CurrencyType::ads;
            return {true, info};
        // Leaves the switch for the shared failure return, which discards the partly filled info.
        case SkinUniqueness::SurpriseChest: break;
    }
    return {false, {}};
}

void SkinsConfigurationPreset::RegisterAsset() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::Field;
    engine::StructFields<Skin>::Define(
        "Skin", Field("Index", &Skin::Index), Field("Uniqueness", &Skin::Uniqueness),
        Field("IconLocked", &Skin::IconLocked), Field("IconUnlocked", &Skin::IconUnlocked),
        Field("SkinTemplate", &Skin::SkinTemplate), Field("SkinPreviewTemplate", &Skin::SkinPreviewTemplate));
    engine::StructFields<SkinsConfigurationPreset>::Define("SkinsConfigurationPreset",
                                                           Field("Skins", &SkinsConfigurationPreset::Skins));
    engine::Resources::RegisterKind(KIND, &ReadCatalogue);
}

std::shared_ptr<const SkinsConfigurationPreset> SkinsConfigurationPreset::Load(const std::string& resourcePath,
                                                                               std::string* error) {
    // Makes the kind known before it is asked for, so Load works without any earlier set-up call.
    RegisterAsset();
    std::string err;
    auto loaded = engine::Resources::LoadResource(KIND, resourcePath, &err);
    if (!loaded) {
        // The caller may pass no error string. An empty err gets a fallback naming the expected
        // file, such as the root followed by "/skins/skins_catalogue.json".
        if (error)
            *error =
                err.empty() ? engine::Resources::Root() + "/" + resourcePath + ".json: skin catalogue not found" : err;
        return nullptr;
    }
    // The cast from an untyped pointer holds because ReadCatalogue, the reader registered for this
    // kind, makes exactly this type.
    return std::static_pointer_cast<const SkinsConfigurationPreset>(loaded);
}

}  // namespace Quorlin::Casual::SDK
