#pragma once
// Loading of the services settings asset (content/settings/*.json) with errors naming the file and
// the field.
#include <optional>
#include <string>

#include "frame/QuorlinSettings.h"

namespace Quorlin::AppSDK {

// The settings at a resource path; nullopt with an error "FILE: FIELD: message" when the file is missing
// or malformed (the caller then keeps the code defaults).
std::optional<QuorlinSettings> LoadQuorlinSettings(const std::string& resourcePath, std::string* error);

}  // namespace Quorlin::AppSDK
