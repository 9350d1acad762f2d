/*
 * Turns the command line into an exit status: 2 for a bad option, even beside --help, 0 for
 * --help, otherwise what RunApp returns.
 */
#include <cstdio>

#include "app/App.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    dunmarrow::AppOptions options;
    std::string error;
    if (!dunmarrow::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "dunmarrow: %s\n\n%s", error.c_str(), dunmarrow::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(dunmarrow::UsageText().c_str(), stdout);
        return 0;
    }
    return dunmarrow::RunApp(options);
}
