#pragma once

#include <span>
#include <string>
#include <string_view>

namespace gridmark::cli {

// How a command line ended. A bad value is a well-formed call with a value
// out of its range; bad usage is an unknown command or a wrong word count.
enum class Outcome { Done, BadValue, BadUsage };

// Runs one calculator command given as words, the command name first
// ("locator", "corner" or "distance"). On success appends the result line,
// with its line end, to `out`; otherwise leaves `out` alone and puts the
// reason, naming the offending argument, into `error`. Whole numbers are
// plain decimal digits (leading zeros allowed, no sign, no blanks);
// hemispheres and locator letters are accepted in either case.
Outcome RunCommand(std::span<const std::string_view> words, std::string &out, std::string &error);

// Appends `value` in single quotes, each byte outside printable ASCII (and
// the backslash) written as \xNN, so an echoed value can never break a line.
void AppendQuoted(std::string &text, std::string_view value);

} // namespace gridmark::cli
