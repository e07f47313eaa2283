// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

// Running a reference tool (proj, PyEphem's Python) from a standard-only
// test: its input from a temporary file, its output read back whole.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace gridmark::test {

// The full path of a program on PATH, or nullopt when it is not installed.
inline std::optional<std::string> FindProgram(std::string_view name)
{
    const char *path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + std::string(name);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

struct ToolRun {
    int Status = -1; // the exit status, -1 when it could not be started or was killed
    std::string Output;
};

// Runs `command` through the shell with `input` on its standard input.
inline ToolRun RunWithInput(const std::string &command, std::string_view input)
{
    char name[] = "/tmp/gridmark-tool-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        return {};
    const bool written = ::write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
    ::close(fd);
    ToolRun run;
    if (written) {
        if (FILE *pipe = ::popen((command + " < " + name).c_str(), "r")) {
            char buffer[4096];
            std::size_t got = 0;
            while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
                run.Output.append(buffer, got);
            const int status = ::pclose(pipe);
            run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    }
    ::unlink(name);
    return run;
}

} // namespace gridmark::test
