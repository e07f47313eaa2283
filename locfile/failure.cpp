// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/failure.h"

#include "core/position_ranges.h"
#include "locfile/location_record.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace gridmark {
namespace {

constexpr std::array<const char *, LocationSlotCount> SlotNames{
    "latitude degrees",  "latitude minutes",  "latitude seconds",       "longitude degrees",
    "longitude minutes", "longitude seconds", "north/south hemisphere", "east/west hemisphere"};

// A line end or other control character would break the box's text or
// show as nothing at all.
std::string escaped(std::string_view text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            shown += "\\r";
        } else if (c == '\n') {
            shown += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string quoted(const std::string &text) { return "\"" + text + "\""; }

// The cut counts the value's own characters, not those of its escapes.
std::string shownValue(const std::string &value)
{
    if (value.size() <= ShownValueLength)
        return escaped(value);
    return escaped(std::string_view(value).substr(0, ShownValueLength)) + "...";
}

std::string slotName(int slot)
{
    return slot >= 0 && slot < static_cast<int>(SlotNames.size()) ? SlotNames.at(slot) : "value";
}

std::string reason(FailureKind kind)
{
    switch (kind) {
    case FailureKind::FileNotFound: return "the file does not exist";
    case FailureKind::PathNotFound: return "its folder does not exist";
    case FailureKind::AccessDenied: return "access is denied";
    case FailureKind::BadFileName: return "the file name is not valid";
    case FailureKind::NotRegularFile: return "it is not a regular file";
    case FailureKind::ReadOnlyFileSystem: return "the file system is read-only";
    case FailureKind::CannotCreate: return "no file can be created in that folder";
    case FailureKind::DiskFull: return "the disk is full";
    case FailureKind::ReadPastEnd: return "the file ends before it";
    case FailureKind::FileNotOpen: return "the file is not open";
    default: return "";
    }
}

} // namespace

std::string Describe(const Failure &failure)
{
    const std::string file = quoted(escaped(failure.path));
    const std::string slot = slotName(failure.slot);
    const bool writing = failure.action == FileAction::Write;
    // A failed save never touches the old file, and the user wants to know
    // that; one written in place may have lost its old bytes.
    const std::string unchanged = !writing        ? ""
                                  : failure.inPlace ? " The file may hold only part of the position now."
                                                    : " Any file of that name is unchanged.";

    switch (failure.kind) {
    case FailureKind::ValueNotValidForDial: {
        std::string text = "The value for " + slot + " in " + file + ", " + shownValue(failure.value) + ", is not valid";
        if (failure.slot >= 0 && failure.slot < DialSlotCount) {
            const ValueRange range = PositionRanges.at(failure.slot);
            text += ": it must be a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
        }
        return text + ".";
    }
    case FailureKind::NotANumber:
        return "The value for " + slot + " in " + file + ", " + quoted(shownValue(failure.value)) + ", is not a number.";
    case FailureKind::ReadPastEnd:
        return "Could not read the value for " + slot + " from " + file + ": " + reason(failure.kind) + ".";
    case FailureKind::FileNotOpen:
        return std::string(writing ? "Could not write the value for " : "Could not read the value for ") + slot +
               (writing ? " to " : " from ") + file + ": " + reason(failure.kind) + "." + unchanged;
    case FailureKind::ReadFailed: return "Could not read " + file + ".";
    case FailureKind::WriteFailed: return "Could not save " + file + "." + unchanged;
    default:
        return std::string(writing ? "Could not save " : "Could not open ") + file + ": " + reason(failure.kind) + "." +
               unchanged;
    }
}

} // namespace gridmark
