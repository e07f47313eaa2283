// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "locfile/failure.h"
#include "locfile/field_syntax.h"
#include "locfile/location_record.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridmark {

// The start-up reader keeps only this many characters of a field.
inline constexpr std::size_t StartupTextLimit = 16;

// The reporting reader keeps this many characters of a field for its
// messages; a longer field still reads as a number when it wholly is one.
inline constexpr std::size_t ReportedTextLimit = 64;

// Field readers for the eight slots, keeping what each reader keeps.
FieldReader StartupFieldReader();
FieldReader ReportingFieldReader();

// The start-up reader's slots: texts cut to StartupTextLimit; a slot the file
// did not reach stays empty.
struct StartupSlots {
    std::array<std::string, LocationSlotCount> texts;
};

// From the fields a StartupFieldReader read, or from the whole of a file's bytes.
StartupSlots StartupSlotsFrom(const std::vector<Field> &fields);
StartupSlots StartupSlotsFrom(std::string_view bytes);

// A start-up slot's number: the rounded number its text begins with, 0 when
// it begins with none.
int StartupNumber(std::string_view text);

// What start-up assigns. A dial whose number is out of its range gets no
// value (it keeps its own); a flag is set when its number rounds to 1.
struct StartupValues {
    std::array<std::optional<int>, DialSlotCount> dials;
    bool south = false;
    bool east = false;

    friend bool operator==(const StartupValues &, const StartupValues &) = default;
};

StartupValues StartupValuesFrom(const StartupSlots &slots);

// The reporting reader's slots.
enum class SlotKind {
    Empty,   // an empty field, or one the file did not reach
    Number,  // an unquoted field that reads wholly as a number
    Text,    // a quoted field, or one that is not a number
};

struct ReportingSlot {
    SlotKind kind = SlotKind::Empty;
    double number = 0;              // for Number
    std::string text;               // the field as read, at most ReportedTextLimit characters
    std::optional<double> reading;  // the whole field as a number, quoted or not, if it is one
};

struct ReportingSlots {
    std::array<ReportingSlot, LocationSlotCount> slots;
    int fieldsRead = 0;  // fields the file held, at most LocationSlotCount
};

// From the fields a ReportingFieldReader read, or from the whole of a file's bytes.
ReportingSlots ReportingSlotsFrom(const std::vector<Field> &fields);
ReportingSlots ReportingSlotsFrom(std::string_view bytes);

// One dial's step of a Load: the value to assign, or why there is none.
struct LoadStep {
    int value = 0;  // meaningful only without a failure
    std::optional<Failure> failure;
};

// Everything a Load does to the window, in the order it does it.
struct LoadedFile {
    std::optional<Failure> fileFailure;  // could not open or read: apply nothing
    std::vector<Failure> readFailures;   // one per field the file ends before
    std::array<LoadStep, DialSlotCount> dials;
    bool south = false;
    bool east = false;
};

// A dial slot: empty gives 0; a number, or a text that reads wholly as one, is
// rounded; anything else is NotANumber; a value off the dial is
// ValueNotValidForDial. A flag is set only by the number 1, quoted or not.
LoadedFile LoadedFileFrom(const ReportingSlots &slots, const std::string &path);

// The eight values as the file holds them: bare digits, each line ended by
// CR LF, nothing after the eighth.
std::string LocationFileBytes(const LocationRecord &record);

} // namespace gridmark
