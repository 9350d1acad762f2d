/*
 * Turns a preset's JSON text into a LevelsPreset record. LoadLevelsPreset makes sure the fields
 * are defined, reads the text and passes it to the record reader, with PresetContext deciding
 * which resources the record may reference.
 */
#include "flow/LevelsPresetAsset.h"

#include "engine/assets/JsonRecord.h"
#include "engine/assets/Resources.h"

namespace Quorlin::Casual::SDK {

namespace {

// A levels preset names level templates by resource path and no scene objects.
class PresetContext : public engine::RecordContext {
public:
    PresetContext() : RecordContext("a levels preset") {}
    std::shared_ptr<const void> ResolveResource(const std::string& kind, const std::string& path,
                                                std::string* error) override {
        // Only the "template" kind resolves; another kind sets the error and returns null.
        if (kind != "template") {
            *error = "a levels preset names level templates only, not a '" + kind + "'";
            return nullptr;
        }
        return LoadTemplate(path, "level template", error);
    }
};

// The static flag keeps the definition to one run, however many presets are loaded.
void DefinePresetFields() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::StructFields<LevelsPreset>::Define("LevelsPreset",
                                               engine::Field("UseResourcesLoading", &LevelsPreset::UseResourcesLoading),
                                               engine::Field("Levels", &LevelsPreset::Levels),
                                               engine::Field("NonResourcesLevels", &LevelsPreset::NonResourcesLevels));
}

}  // namespace

std::shared_ptr<const LevelsPreset> LoadLevelsPreset(const std::string& resourcePath, std::string* error) {
    // The record reader below relies on these field definitions, so they come first.
    DefinePresetFields();
    // Used for error messages only: LoadText takes the bare resource path, while
    // "presets/levels_default" is reported as that path under the root with ".json" added.
    const std::string file = engine::Resources::Root() + "/" + resourcePath + ".json";
    auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        if (error) *error = file + ": levels preset not found";
        return nullptr;
    }
    PresetContext ctx;
    return engine::MakeJsonRecord<LevelsPreset>(*text, file, ctx, error);
}

}  // namespace Quorlin::Casual::SDK
