#pragma once
// Loading of the services settings asset (content/settings/*.json) and of the presets its cohorts
// name by resource path (content/presets/*.json), with errors naming the file and the field.
//
// A cohort names each preset by resource path: "MainPreset": "presets/common_control". Presets are a
// resource kind each (PresetKindName), loaded once and shared by every cohort that names them; null or
// a left-out field means no preset (the readers then use the code defaults). A path naming no file, a
// field that is not one of the record's, or a value of the wrong type is an error, and the whole asset
// is refused: a half-read cohort would put players into a configuration nobody authored.
#include <memory>
#include <optional>
#include <string>

#include "frame/QuorlinSettings.h"

namespace Quorlin::AppSDK {

// Registers the record fields and the preset resource kinds; safe to call any number of times.
void DefineConfigAssets();

// The resource kind of a preset type: "CommonGameConfig", "SpecificConfigurationProfile",
// "LevelsPreset", "GraphicsSettingsConfig", "PrizeMachinePreset".
template <class T>
const char* PresetKindName();

// The settings at a resource path; nullopt with the errors (one per line, each "FILE: /FIELD: message")
// when the file is missing or malformed (the caller then keeps the code defaults).
std::optional<QuorlinSettings> LoadQuorlinSettings(const std::string& resourcePath, std::string* error);

// One preset by resource path (cached by the resources); nullptr with the errors as above.
// Instantiated for the five preset types.
template <class T>
std::shared_ptr<const T> LoadPreset(const std::string& resourcePath, std::string* error);

}  // namespace Quorlin::AppSDK
