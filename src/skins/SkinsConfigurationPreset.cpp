#include "skins/SkinsConfigurationPreset.h"

#include "engine/assets/Fields.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace engine {
template <>
struct EnumNames<Quorlin::Casual::SDK::SkinUniqueness> {
    static const std::vector<std::pair<std::string, Quorlin::Casual::SDK::SkinUniqueness>>& Values() {
        using U = Quorlin::Casual::SDK::SkinUniqueness;
        static const std::vector<std::pair<std::string, U>> values{
            {"Common", U::Common}, {"PrizeMachine", U::PrizeMachine}, {"SurpriseChest", U::SurpriseChest},
            {"Accumulation", U::Accumulation}};
        return values;
    }
};
}  // namespace engine

namespace Quorlin::Casual::SDK {

using AppSDK::Services::SkinInfo;

namespace {

// A catalogue names templates and no scene objects.
class CatalogueContext : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const engine::Value&, std::string* error) override {
        *error = "a skin catalogue cannot refer to scene objects";
        return nullptr;
    }
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        if (kind != "template") {
            *error = "a skin catalogue names templates only, not a '" + kind + "'";
            return nullptr;
        }
        std::vector<std::string> errors;
        engine::TemplateRef tpl = engine::Resources::Load(path, &errors);
        if (!tpl) {
            *error = "template '" + path + "' cannot be loaded";
            for (const auto& e : errors) *error += "; " + e;
        }
        return tpl;
    }
};

// "FILE: " before every line of a (possibly multi-line) error.
std::string InFile(const std::string& file, const std::string& errors) {
    std::string out;
    size_t start = 0;
    while (start <= errors.size()) {
        size_t end = errors.find('\n', start);
        if (end == std::string::npos) end = errors.size();
        if (!out.empty()) out += '\n';
        out += file + ": " + errors.substr(start, end - start);
        start = end + 1;
    }
    return out;
}

std::shared_ptr<const void> ReadCatalogue(const std::string& text, const std::string& file, std::string* error) {
    engine::Value value;
    std::string err;
    if (!engine::JsonReader::Parse(text, value, &err)) {
        if (error) *error = InFile(file, err);
        return nullptr;
    }
    auto preset = std::make_shared<SkinsConfigurationPreset>();
    CatalogueContext ctx;
    if (!engine::FieldCodec<SkinsConfigurationPreset>::Read(value, *preset, ctx, &err)) {
        if (error) *error = InFile(file, err);
        return nullptr;
    }
    return preset;
}

}  // namespace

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
        case SkinUniqueness::SurpriseChest: break;
    }
    return {false, {}};
}

void SkinsConfigurationPreset::RegisterAsset() {
    static bool done = false;
    if (done) return;
    done = true;
    using engine::Field;
    engine::StructFields<Skin>::Define("Skin", Field("Index", &Skin::Index), Field("Uniqueness", &Skin::Uniqueness),
                                       Field("IconLocked", &Skin::IconLocked),
                                       Field("IconUnlocked", &Skin::IconUnlocked),
                                       Field("SkinTemplate", &Skin::SkinTemplate),
                                       Field("SkinPreviewTemplate", &Skin::SkinPreviewTemplate));
    engine::StructFields<SkinsConfigurationPreset>::Define("SkinsConfigurationPreset",
                                                           Field("Skins", &SkinsConfigurationPreset::Skins));
    engine::Resources::RegisterKind(KIND, &ReadCatalogue);
}

std::shared_ptr<const SkinsConfigurationPreset> SkinsConfigurationPreset::Load(const std::string& resourcePath,
                                                                               std::string* error) {
    RegisterAsset();
    std::string err;
    auto loaded = engine::Resources::LoadResource(KIND, resourcePath, &err);
    if (!loaded) {
        if (error) *error = err.empty() ? engine::Resources::Root() + "/" + resourcePath + ".json: skin catalogue not found" : err;
        return nullptr;
    }
    return std::static_pointer_cast<const SkinsConfigurationPreset>(loaded);
}

}  // namespace Quorlin::Casual::SDK
