#pragma once
// Hot reload (--watch): when content files change while the game runs, every template, level,
// environment and scene is checked from disk as --check-content reads them; if the changed ones pass,
// the cached content is dropped and the running level is built again from its start, and if one fails
// the game plays on with the last good content and the error to show.
#include <string>
#include <vector>

namespace dunmarrow {

// `changed` are paths under the content root. Returns the notice to show: empty once reloaded, else
// the failing file's error (file and JSON pointer) and that the game plays on as it was.
std::string ReloadChangedContent(const std::string& contentRoot, const std::vector<std::string>& changed);

}  // namespace dunmarrow
