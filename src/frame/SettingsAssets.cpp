#include "frame/SettingsAssets.h"

#include "engine/assets/Fields.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace Quorlin::AppSDK {

namespace {

// Settings assets name no objects or other assets: any reference in them is an error.
class NoReferences : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const engine::Value&, std::string* error) override {
        *error = "settings cannot refer to scene objects";
        return nullptr;
    }
    std::shared_ptr<const void> ResolveResource(const std::string&, const std::string& path,
                                                std::string* error) override {
        *error = "settings cannot refer to the resource '" + path + "'";
        return nullptr;
    }
};

void DefineSettingsFields() {
    static bool done = false;
    if (done) return;
    done = true;
    using S = QuorlinSettings;
    engine::StructFields<S>::Define(
        "QuorlinSettings", engine::Field("ProjectName", &S::ProjectName), engine::Field("CompanyName", &S::CompanyName),
        engine::Field("PrivacyURL", &S::PrivacyURL), engine::Field("LogsIsEnabled", &S::LogsIsEnabled),
        engine::Field("GdprEnabled", &S::GdprEnabled), engine::Field("IosAppId", &S::IosAppId),
        engine::Field("IosBitcodeEnabled", &S::IosBitcodeEnabled),
        engine::Field("OverrideTargetFrameRateIos", &S::OverrideTargetFrameRateIos),
        engine::Field("TargetFrameRateIos", &S::TargetFrameRateIos),
        engine::Field("OverrideTargetFrameRateAndroid", &S::OverrideTargetFrameRateAndroid),
        engine::Field("TargetFrameRateAndroid", &S::TargetFrameRateAndroid),
        engine::Field("PreloaderSceneEnabled", &S::PreloaderSceneEnabled),
        engine::Field("PreloaderScenePath", &S::PreloaderScenePath), engine::Field("MainScenePath", &S::MainScenePath),
        engine::Field("PercentPerCohort", &S::PercentPerCohort),
        engine::Field("BannerRetryFrequency", &S::BannerRetryFrequency),
        engine::Field("InterstitialRetryFrequency", &S::InterstitialRetryFrequency),
        engine::Field("FakeEditorAdsEnabled", &S::FakeEditorAdsEnabled),
        engine::Field("Ios14Compatible", &S::Ios14Compatible));
}

}  // namespace

std::optional<QuorlinSettings> LoadQuorlinSettings(const std::string& resourcePath, std::string* error) {
    DefineSettingsFields();
    const std::string file = resourcePath + ".json";
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        *error = file + ": settings asset not found; using the code defaults";
        return std::nullopt;
    }
    engine::Value value;
    std::string err;
    if (!engine::JsonReader::Parse(*text, value, &err)) {
        *error = file + ": " + err + "; using the code defaults";
        return std::nullopt;
    }
    QuorlinSettings settings;
    NoReferences ctx;
    if (!engine::FieldCodec<QuorlinSettings>::Read(value, settings, ctx, &err)) {
        *error = file + ": " + err + "; using the code defaults";
        return std::nullopt;
    }
    return settings;
}

}  // namespace Quorlin::AppSDK
