// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Writes the bash completion from its template at build time:
//   gridmark-calc-completion TEMPLATE OUTPUT
#include "cli/completion.h"

#include <cstdio>
#include <fstream>
#include <iterator>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: gridmark-calc-completion TEMPLATE OUTPUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "gridmark-calc-completion: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(argv[2], std::ios::binary);
    out << gridmark::cli::BashCompletion(script);
    out.close();
    if (!out) {
        std::fprintf(stderr, "gridmark-calc-completion: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
