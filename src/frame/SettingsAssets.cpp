/*
 * Loads the settings asset and the preset assets from JSON and turns preset paths into shared,
 * typed objects. Both loaders call DefineConfigAssets first, because the JSON keys must be bound
 * to struct members and the preset kinds registered before anything is read. While the settings
 * are read, a preset path goes to FieldCodec::Read, from there through ConfigContext to Resources,
 * and the reader registered for that kind is ReadPreset. LoadPreset enters the same chain at
 * Resources. Presets travel as shared_ptr<const void>, so the kind string from PresetKindName is
 * what ties a loaded object to its C++ type.
 */
#include "frame/SettingsAssets.h"

#include <filesystem>

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"
#include "frame/ConfigEnumNames.h"

namespace Quorlin::AppSDK {

using Casual::SDK::CommonGameConfig;
using Casual::SDK::GraphicsPresetsSettings;
using Casual::SDK::GraphicsSettings;
using Casual::SDK::GraphicsSettingsConfig;
using Casual::SDK::LevelsPreset;
using Casual::SDK::SpecificConfigurationProfile;
using Casual::SDK::VibrationConfig;
using Casual::SDK::Mechanics::PrizeMachinePreset;
using Casual::SDK::Mechanics::PrizeMachineReward;

// The returned string serves as the key under which the reader is registered, the key used to
// load, and the name shown in error messages. These specializations stand ahead of the templates
// below because C++ requires an explicit specialization to be declared before its first use.
template <>
const char* PresetKindName<CommonGameConfig>() {
    return "CommonGameConfig";
}
template <>
const char* PresetKindName<SpecificConfigurationProfile>() {
    return "SpecificConfigurationProfile";
}
template <>
const char* PresetKindName<LevelsPreset>() {
    return "LevelsPreset";
}
template <>
const char* PresetKindName<GraphicsSettingsConfig>() {
    return "GraphicsSettingsConfig";
}
template <>
const char* PresetKindName<PrizeMachinePreset>() {
    return "PrizeMachinePreset";
}

namespace {

// Limits the codec below to the five preset types, so that a shared_ptr to some other const type
// is not read as a preset path. A new preset type has to be added here, and also needs a
// PresetKindName, its record fields, a RegisterPresetKind call and a LoadPreset instantiation.
template <class T>
concept PresetType = std::is_same_v<T, CommonGameConfig> || std::is_same_v<T, SpecificConfigurationProfile> ||
    std::is_same_v<T, LevelsPreset> || std::is_same_v<T, GraphicsSettingsConfig> ||
    std::is_same_v<T, PrizeMachinePreset>;

// Settings and presets name no scene objects; only the settings name presets, and level lists name
// level templates.
class ConfigContext : public engine::RecordContext {
public:
    // True while reading the settings, false while reading a preset; the flag also picks the name
    // handed to the base class.
    explicit ConfigContext(bool presetsAllowed)
        : RecordContext(presetsAllowed ? "the settings" : "a preset"), _presetsAllowed(presetsAllowed) {}
    // Refuses whatever the value holds, so an object reference in a configuration asset always
    // ends in this error.
    engine::GameObject* ResolveObject(const engine::Value&, std::string* error) override {
        *error = "configuration assets cannot refer to scene objects";
        return nullptr;
    }
    // The order of the tests matters: templates are resolved before the flag is looked at, so a
    // level list inside a preset can still name its templates. Other kinds reach Resources only
    // from the settings; from a preset they go to the base class instead.
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        // Level lists may reference their level templates directly.
        if (kind == "template") return LoadTemplate(path, "level template", error);
        if (!_presetsAllowed) return RecordContext::ResolveResource(kind, path, error);
        return engine::Resources::LoadResource(kind, path, error);
    }

private:
    bool _presetsAllowed;
};

}  // namespace

}  // namespace Quorlin::AppSDK

namespace engine {

// A preset named by resource path from a cohort; null for none.
template <class T>
requires Quorlin::AppSDK::PresetType<T>
struct FieldCodec<std::shared_ptr<const T>> {
    // Read puts this text into its message when the value is neither null nor a string.
    static std::string Describe() { return std::string(Quorlin::AppSDK::PresetKindName<T>()) + " (resource path)"; }
    // Checks for null, then for a string, then for the file, and only then loads. On each failure
    // path out keeps its earlier value, since it is assigned only by a null or after a successful
    // load.
    static bool Read(const Value& v, std::shared_ptr<const T>& out, FieldContext& ctx, std::string* error) {
        // An explicit null succeeds and clears a preset that out may already hold.
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        if (!v.IsString()) return fields::Fail(error, fields::Expected(Describe(), v));
        const std::string& path = v.AsString();
        const char* kind = Quorlin::AppSDK::PresetKindName<T>();
        std::error_code ec;
        // Tested before loading so that a wrong path is reported with the full file name looked
        // for: "presets/common_control" becomes the root, then "/presets/common_control.json". The
        // error_code overload reports a file system failure by returning false instead of
        // throwing, so that too counts as a missing file.
        if (!std::filesystem::is_regular_file(Resources::Root() + "/" + path + ".json", ec))
            return fields::Fail(error, "missing " + std::string(kind) + " '" + path + "' (no file " +
                                           Resources::Root() + "/" + path + ".json)");
        std::string err;
        // The kind follows from the field's type T, not from anything in the file. Going through
        // ctx leaves it to the context whether a preset may be named here.
        auto loaded = ctx.ResolveResource(kind, path, &err);
        if (!loaded) {
            // The preset's own errors already name its file and field; say which reference led there.
            std::string all;
            size_t start = 0;
            // Splits err at line breaks so that each line gets its own prefix. With "a\nb" (size
            // 3) the first pass takes "a" and sets start to 2, the second takes "b" and sets start
            // to 4, which ends the loop. Because the test is <=, an empty err still gets one pass,
            // and the failure is reported with at least the kind and path.
            while (start <= err.size()) {
                size_t end = err.find('\n', start);
                if (end == std::string::npos) end = err.size();
                fields::Collect(all, "in " + std::string(kind) + " '" + path + "': " + err.substr(start, end - start));
                start = end + 1;
            }
            return fields::Fail(error, all);
        }
        // The cast checks nothing at run time. It holds because the kind string for T is
        // registered with ReadPreset<T>, so an object loaded under that kind is a T. The result
        // shares ownership with the loaded pointer.
        out = std::static_pointer_cast<const T>(loaded);
        return true;
    }
};

}  // namespace engine

namespace Quorlin::AppSDK {

namespace {

// The reader for one preset kind, with the type erased in its result so that the readers of all
// kinds share one signature.
template <class T>
std::shared_ptr<const void> ReadPreset(const std::string& text, const std::string& file, std::string* error) {
    // False keeps a preset from pulling in further presets through Resources; level templates
    // still resolve.
    ConfigContext ctx(false);
    return engine::MakeJsonRecord<T>(text, file, ctx, error);
}

template <class T>
void RegisterPresetKind() {
    // Name and reader are both derived from the same T here, which is what the unchecked casts in
    // FieldCodec::Read and LoadPreset depend on.
    engine::Resources::RegisterKind(PresetKindName<T>(), &ReadPreset<T>);
}

// Binds JSON keys to struct members. The quoted names are the keys as written in the assets, so
// renaming a member leaves existing files readable, while changing a string does not. A member
// without a Field here cannot be set from an asset.
void DefineRecordFields() {
    using engine::Field;
    using S = QuorlinSettings;
    engine::StructFields<S>::Define(
        "QuorlinSettings", Field("ProjectName", &S::ProjectName), Field("CompanyName", &S::CompanyName),
        Field("PrivacyURL", &S::PrivacyURL), Field("LogsIsEnabled", &S::LogsIsEnabled),
        Field("GdprEnabled", &S::GdprEnabled), Field("IosAppId", &S::IosAppId),
        Field("IosBitcodeEnabled", &S::IosBitcodeEnabled),
        Field("OverrideTargetFrameRateIos", &S::OverrideTargetFrameRateIos),
        Field("TargetFrameRateIos", &S::TargetFrameRateIos),
        Field("OverrideTargetFrameRateAndroid", &S::OverrideTargetFrameRateAndroid),
        Field("TargetFrameRateAndroid", &S::TargetFrameRateAndroid),
        Field("PreloaderSceneEnabled", &S::PreloaderSceneEnabled), Field("PreloaderScenePath", &S::PreloaderScenePath),
        Field("MainScenePath", &S::MainScenePath), Field("PercentPerCohort", &S::PercentPerCohort),
        Field("Cohorts", &S::Cohorts), Field("BannerRetryFrequency", &S::BannerRetryFrequency),
        Field("InterstitialRetryFrequency", &S::InterstitialRetryFrequency),
        Field("FakeEditorAdsEnabled", &S::FakeEditorAdsEnabled), Field("Ios14Compatible", &S::Ios14Compatible),
        Field("ApplovinMaxEnabled", &S::ApplovinMaxEnabled), Field("ApplovinMaxSettings", &S::ApplovinMaxSettings));

    using A = Services::Ads::ApplovinMaxSettings;
    engine::StructFields<A>::Define(
        "ApplovinMaxSettings", Field("SDKKey", &A::SDKKey), Field("IsDebug", &A::IsDebug),
        Field("RewardedAdUnitID", &A::RewardedAdUnitID), Field("InterstitialAdUnitID", &A::InterstitialAdUnitID),
        Field("BannerAdUnitID", &A::BannerAdUnitID), Field("BannerBGColor", &A::BannerBGColor));

    using C = CohortData;
    // The five preset fields are written in JSON as resource paths or null, and pass through the
    // shared_ptr codec above.
    engine::StructFields<C>::Define(
        "CohortData", Field("CohortName", &C::CohortName), Field("CohortIndex", &C::CohortIndex),
        Field("MainPreset", &C::MainPreset), Field("SpecificPreset", &C::SpecificPreset),
        Field("LevelsPreset", &C::LevelsPreset), Field("GraphicsPreset", &C::GraphicsPreset),
        Field("PrizeMachinePreset", &C::PrizeMachinePreset));

    using G = CommonGameConfig;
    engine::StructFields<G>::Define(
        "CommonGameConfig", Field("GameCurrency", &G::GameCurrency), Field("CoinsForSmallCoin", &G::CoinsForSmallCoin),
        Field("CoinsForBigCoin", &G::CoinsForBigCoin), Field("CoinsForAdsMultiplier", &G::CoinsForAdsMultiplier),
        Field("CoinsFromAds", &G::CoinsFromAds), Field("GameHasScore", &G::GameHasScore),
        Field("ScorePerAction", &G::ScorePerAction), Field("ScorePerSpecialAction", &G::ScorePerSpecialAction),
        Field("GameHasSkins", &G::GameHasSkins), Field("SkinCost", &G::SkinCost),
        Field("SkinAdditionalCostPerSkinCount", &G::SkinAdditionalCostPerSkinCount),
        Field("SkinMaxCost", &G::SkinMaxCost), Field("RateAppAfterLevel", &G::RateAppAfterLevel),
        Field("MinPercentForAccumulation", &G::MinPercentForAccumulation),
        Field("MaxPercentForAccumulation", &G::MaxPercentForAccumulation),
        Field("AdsChestsMechanicEnabled", &G::AdsChestsMechanicEnabled),
        Field("ShowAdsChestsEveryLevels", &G::ShowAdsChestsEveryLevels),
        Field("CurrentAdsProvider", &G::CurrentAdsProvider), Field("InterstitialsEnabled", &G::InterstitialsEnabled),
        Field("InterstitialsFrequencyInLevels", &G::InterstitialsFrequencyInLevels),
        Field("DelayInSecondsBeforeFirstInterstitialAd", &G::DelayInSecondsBeforeFirstInterstitialAd),
        Field("DelayInSecondsBetweenInterstitialAds", &G::DelayInSecondsBetweenInterstitialAds),
        Field("LoseAdsMechanic", &G::LoseAdsMechanic), Field("WinAdsMechanic", &G::WinAdsMechanic),
        Field("UseSecondarySlotForAccumulatedSkins", &G::UseSecondarySlotForAccumulatedSkins),
        Field("CoinsOnMainScreen", &G::CoinsOnMainScreen), Field("ShowSettingsButton", &G::ShowSettingsButton),
        Field("VibrationSettings", &G::VibrationSettings), Field("SoundsSettings", &G::SoundsSettings),
        Field("MusicSettings", &G::MusicSettings), Field("ShowVibrationSwitcher", &G::ShowVibrationSwitcher),
        Field("RateAppActive", &G::RateAppActive), Field("ResetPlayerInstance", &G::ResetPlayerInstance),
        Field("GameProgressIndicator", &G::GameProgressIndicator),
        Field("EnvironmentTemplatesEnabled", &G::EnvironmentTemplatesEnabled));

    engine::StructFields<VibrationConfig>::Define(
        "VibrationConfig", Field("CoinsCollectVibration", &VibrationConfig::CoinsCollectVibration),
        Field("FailureVibration", &VibrationConfig::FailureVibration),
        Field("SkinSelectorVibration", &VibrationConfig::SkinSelectorVibration));
    // VibrationConfig is here both a member and its type, so the key "VibrationConfig" holds a
    // nested object with keys such as "FailureVibration", next to the plain "ScoreEffectEnabled".
    engine::StructFields<SpecificConfigurationProfile>::Define(
        "SpecificConfigurationProfile", Field("VibrationConfig", &SpecificConfigurationProfile::VibrationConfig),
        Field("ScoreEffectEnabled", &SpecificConfigurationProfile::ScoreEffectEnabled));

    // Level templates named in these lists reach ConfigContext::ResolveResource as kind
    // "template", the one kind it loads for a preset as well.
    engine::StructFields<LevelsPreset>::Define(
        "LevelsPreset", Field("UseResourcesLoading", &LevelsPreset::UseResourcesLoading),
        Field("Levels", &LevelsPreset::Levels), Field("NonResourcesLevels", &LevelsPreset::NonResourcesLevels));

    using GS = GraphicsSettings;
    engine::StructFields<GS>::Define(
        "GraphicsSettings", Field("OverrideFogSettings", &GS::OverrideFogSettings), Field("UseFog", &GS::UseFog),
        Field("FogColor", &GS::FogColor), Field("FogStartDistance", &GS::FogStartDistance),
        Field("FogEndDistance", &GS::FogEndDistance), Field("OverrideCameraSettings", &GS::OverrideCameraSettings),
        Field("CameraBackgroundColor", &GS::CameraBackgroundColor),
        Field("OverrideDirectionalLightSettings", &GS::OverrideDirectionalLightSettings),
        Field("DirectionalLightRotation", &GS::DirectionalLightRotation),
        Field("DirectionalLightIntensity", &GS::DirectionalLightIntensity),
        Field("DirectionalLightShadows", &GS::DirectionalLightShadows),
        Field("DirectionalLightColor", &GS::DirectionalLightColor),
        Field("OverrideAmbientSkySettings", &GS::OverrideAmbientSkySettings),
        Field("AmbientSkyColor", &GS::AmbientSkyColor));
    // Of the graphics records only GraphicsSettingsConfig is registered below as a resource kind;
    // this one and GraphicsSettings are defined only as records, for use inside other records.
    engine::StructFields<GraphicsPresetsSettings>::Define(
        "GraphicsPresetsSettings", Field("GraphicPreset", &GraphicsPresetsSettings::GraphicPreset),
        Field("PresetDescription", &GraphicsPresetsSettings::PresetDescription),
        Field("PresetSettings", &GraphicsPresetsSettings::PresetSettings));
    engine::StructFields<GraphicsSettingsConfig>::Define(
        "GraphicsSettingsConfig", Field("GraphicsPresets", &GraphicsSettingsConfig::GraphicsPresets));

    // Only the authored fields: the chance ranges and the used flag are written at run time.
    engine::StructFields<PrizeMachineReward>::Define("PrizeMachineReward",
                                                     Field("CoinsCount", &PrizeMachineReward::CoinsCount),
                                                     Field("Weight", &PrizeMachineReward::Weight));
    using P = PrizeMachinePreset;
    engine::StructFields<P>::Define("PrizeMachinePreset", Field("MaxKeysCount", &P::MaxKeysCount),
                                    Field("MinimalKeysForShowWindow", &P::MinimalKeysForShowWindow),
                                    Field("RewardedAdsCount", &P::RewardedAdsCount),
                                    Field("WeightForSkin", &P::WeightForSkin), Field("GoldRewards", &P::GoldRewards));
}

}  // namespace

void DefineConfigAssets() {
    // The flag is set before the work starts, so a repeated or nested call returns at once and no
    // kind is registered twice.
    static bool done = false;
    if (done) return;
    done = true;
    DefineRecordFields();
    RegisterPresetKind<CommonGameConfig>();
    RegisterPresetKind<SpecificConfigurationProfile>();
    RegisterPresetKind<LevelsPreset>();
    RegisterPresetKind<GraphicsSettingsConfig>();
    RegisterPresetKind<PrizeMachinePreset>();
}

// The error pointer must not be null, since the failure paths write through it unchecked;
// LoadPreset, in contrast, accepts null.
std::optional<QuorlinSettings> LoadQuorlinSettings(const std::string& resourcePath, std::string* error) {
    DefineConfigAssets();
    // Used for messages only: LoadText takes the bare resource path, without root or extension.
    const std::string file = engine::Resources::Root() + "/" + resourcePath + ".json";
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        *error = file + ": settings asset not found; using the code defaults";
        return std::nullopt;
    }
    QuorlinSettings settings;
    // True is what lets the cohorts' preset paths load while the settings are being read.
    ConfigContext ctx(true);
    // Reads into a local object, so a partly filled one is dropped on failure and never reaches
    // the caller. The closing line is appended after the reader's own errors: two field errors
    // give three lines in all.
    if (!engine::ReadJsonRecord(*text, file, settings, ctx, error)) {
        *error += "\n" + file + ": settings refused; using the code defaults";
        return std::nullopt;
    }
    return settings;
}

template <class T>
std::shared_ptr<const T> LoadPreset(const std::string& resourcePath, std::string* error) {
    // Makes the kinds known even when a preset is asked for before any settings were loaded.
    DefineConfigAssets();
    // Collected locally so that the caller may pass null for error; the caller's string is
    // replaced on failure and left alone on success.
    std::string err;
    auto loaded = engine::Resources::LoadResource(PresetKindName<T>(), resourcePath, &err);
    if (!loaded) {
        if (error) *error = err;
        return nullptr;
    }
    return std::static_pointer_cast<const T>(loaded);
}

// The template's body is visible only here, so each usable type needs an explicit instantiation. A
// call with another type would compile against the header and then fail to link.
template std::shared_ptr<const CommonGameConfig> LoadPreset<CommonGameConfig>(const std::string&, std::string*);
template std::shared_ptr<const SpecificConfigurationProfile> LoadPreset<SpecificConfigurationProfile>(
    const std::string&, std::string*);
template std::shared_ptr<const LevelsPreset> LoadPreset<LevelsPreset>(const std::string&, std::string*);
template std::shared_ptr<const GraphicsSettingsConfig> LoadPreset<GraphicsSettingsConfig>(const std::string&,
                                                                                          std::string*);
template std::shared_ptr<const PrizeMachinePreset> LoadPreset<PrizeMachinePreset>(const std::string&, std::string*);

}  // namespace Quorlin::AppSDK
