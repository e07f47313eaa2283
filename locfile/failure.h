// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace gridmark {

// Why one step of reading or writing a location file failed.
enum class FailureKind {
    FileNotFound,          // the folder exists, the file does not
    PathNotFound,          // a folder on the way does not exist
    AccessDenied,          // no permission, read-only, or the name is a folder
    BadFileName,           // empty or unusable name (too long, a NUL in it)
    NotRegularFile,        // a named pipe, socket or device, which is never read or replaced
    ReadOnlyFileSystem,    // the folder lies on a file system mounted read-only
    CannotCreate,          // the folder exists but no file can be made in it
    ReadPastEnd,           // the file ends before this slot's field begins
    FileNotOpen,           // a read or write after a failed open (not produced by this library)
    ValueNotValidForDial,  // a number outside the dial's range
    NotANumber,            // a dial slot whose text is not a number
    DiskFull,
    ReadFailed,            // any other read error
    WriteFailed,           // any other write error
};

enum class FileAction { Read, Write };

struct Failure {
    FailureKind kind = FailureKind::ReadFailed;
    FileAction action = FileAction::Read;
    std::string path;   // UTF-8, as the user chose it
    int slot = -1;      // 0-7 for a failure of one value, -1 for the whole file
    std::string value;  // the slot's text, for the two value kinds
    bool inPlace = false;  // a save that was writing over the old file itself

    friend bool operator==(const Failure &, const Failure &) = default;
};

// A sentence for the user's message box that names the file (and the value,
// where there is one), e.g. Could not open "/home/x/a.loc": the file does not exist.
// Control characters in either show escaped (\r, \n, \xNN); a value shows
// at most ShownValueLength of its characters.
std::string Describe(const Failure &failure);

// A long value would push the box off the screen.
inline constexpr std::size_t ShownValueLength = 24;

} // namespace gridmark
