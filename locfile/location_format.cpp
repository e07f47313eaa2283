// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/location_format.h"

#include "locfile/field_syntax.h"

namespace gridmark {

FieldReader StartupFieldReader() { return FieldReader(LocationSlotCount, StartupTextLimit); }

FieldReader ReportingFieldReader() { return FieldReader(LocationSlotCount, ReportedTextLimit); }

StartupSlots StartupSlotsFrom(const std::vector<Field> &fields)
{
    StartupSlots slots;
    for (std::size_t i = 0; i < fields.size() && i < slots.texts.size(); ++i)
        slots.texts.at(i) = fields[i].text.substr(0, StartupTextLimit);
    return slots;
}

StartupSlots StartupSlotsFrom(std::string_view bytes)
{
    FieldReader reader = StartupFieldReader();
    reader.feed(bytes);
    reader.finish();
    return StartupSlotsFrom(reader.fields());
}

int StartupNumber(std::string_view text) { return RoundToWhole(LeadingNumber(text).value_or(0.0)); }

StartupValues StartupValuesFrom(const StartupSlots &slots)
{
    StartupValues values;
    for (int i = 0; i < DialSlotCount; ++i) {
        const int number = StartupNumber(slots.texts.at(i));
        if (PositionRanges.at(i).contains(number))
            values.dials.at(i) = number;
    }
    values.south = StartupNumber(slots.texts.at(SouthSlot)) == 1;
    values.east = StartupNumber(slots.texts.at(EastSlot)) == 1;
    return values;
}

ReportingSlots ReportingSlotsFrom(const std::vector<Field> &fields)
{
    ReportingSlots result;
    for (std::size_t i = 0; i < fields.size() && i < result.slots.size(); ++i) {
        const Field &field = fields[i];
        ReportingSlot &slot = result.slots.at(i);
        slot.text = field.text;
        slot.reading = field.number;
        if (field.quoted) {
            slot.kind = SlotKind::Text;
        } else if (field.text.empty()) {
            slot.kind = SlotKind::Empty;
        } else if (field.number) {
            slot.kind = SlotKind::Number;
            slot.number = *field.number;
        } else {
            slot.kind = SlotKind::Text;
        }
        ++result.fieldsRead;
    }
    return result;
}

ReportingSlots ReportingSlotsFrom(std::string_view bytes)
{
    FieldReader reader = ReportingFieldReader();
    reader.feed(bytes);
    reader.finish();
    return ReportingSlotsFrom(reader.fields());
}

namespace {

// The slot's numeric reading: 0 for empty, the number, or a text's number.
std::optional<double> numericReading(const ReportingSlot &slot)
{
    switch (slot.kind) {
    case SlotKind::Empty: return 0.0;
    case SlotKind::Number: return slot.number;
    case SlotKind::Text: return slot.reading;
    }
    return std::nullopt;
}

} // namespace

LoadedFile LoadedFileFrom(const ReportingSlots &slots, const std::string &path)
{
    LoadedFile file;
    for (int i = slots.fieldsRead; i < LocationSlotCount; ++i)
        file.readFailures.push_back({FailureKind::ReadPastEnd, FileAction::Read, path, i, {}});

    for (int i = 0; i < DialSlotCount; ++i) {
        const ReportingSlot &slot = slots.slots.at(i);
        LoadStep &step = file.dials.at(i);
        const std::optional<double> number = numericReading(slot);
        if (!number) {
            step.failure = Failure{FailureKind::NotANumber, FileAction::Read, path, i, slot.text};
            continue;
        }
        step.value = RoundToWhole(*number);
        if (!PositionRanges.at(i).contains(step.value))
            step.failure = Failure{FailureKind::ValueNotValidForDial, FileAction::Read, path, i, slot.text};
    }
    // Quoted flags count like bare ones, so that a file of quoted values
    // reads the same as a plain one.
    file.south = numericReading(slots.slots.at(SouthSlot)) == 1.0;
    file.east = numericReading(slots.slots.at(EastSlot)) == 1.0;
    return file;
}

std::string LocationFileBytes(const LocationRecord &record)
{
    const std::array<int, LocationSlotCount> values{record.LatDeg,  record.LatMin,  record.LatSec,
                                                    record.LongDeg, record.LongMin, record.LongSec,
                                                    record.South ? 1 : 0, record.East ? 1 : 0};
    std::string bytes;
    for (const int value : values)
        bytes += std::to_string(value) + "\r\n";
    return bytes;
}

} // namespace gridmark
