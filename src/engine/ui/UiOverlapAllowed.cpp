/*
 * Compares names exactly, case included; one matching entry in the list is enough.
 */
#include "engine/ui/UiOverlapAllowed.h"

#include <algorithm>

namespace engine {

bool UiOverlapAllowed::Allows(const std::string& name) const {
    return With.empty() || std::find(With.begin(), With.end(), name) != With.end();
}

}  // namespace engine
