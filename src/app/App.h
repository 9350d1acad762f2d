#pragma once
// The run loop of the executable: sets up the log, the device layer, the preferences store and the
// engine, opens the preloader scene and runs frames until a stop condition (frames, seconds, quit).
#include "app/Options.h"

namespace dunmarrow {

// Returns the process exit status.
int RunApp(const AppOptions& options);

// The content folder to use: --content, else $DM_CONTENT, else the source tree's content/.
std::string ResolveContentDir(const AppOptions& options);

}  // namespace dunmarrow
