// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "mapcli/map_program.h"

#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return gridmark::mapcli::RunMapProgram(args, stdout, stderr);
}
