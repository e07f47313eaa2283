// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "mapcli/map_program.h"

#include <malloc.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// A sanitized build frees everything on the way out, or its leak check
// would report all that the program still holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// The heap grows by this much more than asked each time it grows, and keeps
// as much when it shrinks: the map's many short-lived blocks then reuse
// memory already touched instead of faulting in fresh pages each time.
constexpr int HeapPadBytes = 64 << 20;

} // namespace

int main(int argc, char *argv[])
{
    mallopt(M_TOP_PAD, HeapPadBytes);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    using gridmark::mapcli::Ending;
    return gridmark::mapcli::RunMapProgram(args, stdout, stderr, Sanitized ? Ending::Return : Ending::AtOnce);
}
