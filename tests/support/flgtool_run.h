// Running the built flgtool (or footlog) from a test, with no display of any kind, and
// reading what it printed and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/scratch_folder.h"

struct Outcome {
    std::string out;
    std::string err;
    int status;
};

// `program` is one of the build's programs (flgtool, footlog); `arguments` are already
// quoted for the shell (see Quoted); `environment` holds settings such as
// "LC_ALL=de_DE.UTF-8" for the command alone (env's own options, such as -u NAME, first).
inline Outcome RunBuilt(const std::string& program, const std::string& arguments,
                        const std::string& environment = "") {
    ScratchFolder folder;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " " +
                                FOOTLOG_BINARY_DIR "/" + program + " " + arguments + " 2>'" +
                                (folder / "err") + "'";
    Outcome outcome{"", "", -1};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) outcome.out.append(chunk, n);
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = ReadWhole(folder / "err");
    return outcome;
}

inline Outcome Flgtool(const std::string& arguments, const std::string& environment = "") {
    return RunBuilt("flgtool", arguments, environment);
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }
