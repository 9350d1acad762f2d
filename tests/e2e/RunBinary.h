#pragma once
// Runs the real dunmarrow binary with arguments and collects its exit status and everything it printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// A scratch folder of this test process: other checkouts on the machine run the same suites at the
// same time, and a shared fixed name lets one run delete another's files.
inline std::filesystem::path ScratchDir(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
}

// A file's whole bytes; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline RunResult RunBinary(const std::string& args) {
    std::string cmd = std::string(DM_BINARY) + " " + args + " 2>&1";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace e2e
