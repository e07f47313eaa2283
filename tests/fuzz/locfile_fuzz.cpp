// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// Any bytes as a location file, through both readers to their eight slots
// and on to what the window would assign. Beyond not crashing: the values
// assigned fit their dials, the readers agree wherever both read a plain
// number, bytes that arrive in pieces read as the whole does, and neither
// reader allocates more than a fixed amount, whatever the file's size.

#include "locfile/failure.h"
#include "locfile/field_syntax.h"
#include "locfile/location_format.h"
#include "locfile/location_record.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace gridmark;

// Heap bytes live on this thread while a reader runs; the sanitizer's hooks
// see every allocation, including those inside the standard library.
thread_local bool tracking = false;
thread_local long long liveBytes = 0;
thread_local long long peakBytes = 0;

void onMalloc(const volatile void *, std::size_t size)
{
    if (!tracking)
        return;
    liveBytes += static_cast<long long>(size);
    if (liveBytes > peakBytes)
        peakBytes = liveBytes;
}

void onFree(const volatile void *ptr)
{
    if (tracking && ptr)
        liveBytes -= static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void *>(ptr)));
}

// Eight fields of at most ReportedTextLimit characters each, their slots,
// eight failures and their descriptions: none of it grows with the file.
constexpr long long PeakAllowance = 8 * 1024;

const std::string Path = "fuzz.loc";

[[noreturn]] void fail(const char *what, std::string_view bytes, const std::string &detail = {})
{
    std::fprintf(stderr, "locfile: %s (%zu bytes) %s\n", what, bytes.size(), detail.c_str());
    std::abort();
}

void require(bool ok, const char *what, std::string_view bytes, const std::string &detail = {})
{
    if (!ok)
        fail(what, bytes, detail);
}

struct Results {
    StartupSlots startupSlots;
    StartupValues startup;
    ReportingSlots reportingSlots;
    LoadedFile loaded;
    std::string descriptions;
};

void readBoth(std::string_view bytes, Results &r)
{
    r.startupSlots = StartupSlotsFrom(bytes);
    r.startup = StartupValuesFrom(r.startupSlots);
    r.reportingSlots = ReportingSlotsFrom(bytes);
    r.loaded = LoadedFileFrom(r.reportingSlots, Path);
    for (const Failure &f : r.loaded.readFailures)
        r.descriptions += Describe(f);
    for (const LoadStep &step : r.loaded.dials) {
        if (step.failure)
            r.descriptions += Describe(*step.failure);
    }
}

void checkSlots(std::string_view bytes, const Results &r)
{
    const ReportingSlots &rep = r.reportingSlots;
    require(rep.fieldsRead >= 0 && rep.fieldsRead <= LocationSlotCount, "fields read out of range", bytes);

    std::size_t kept = 0;
    for (int i = 0; i < LocationSlotCount; ++i) {
        const std::string &startupText = r.startupSlots.texts.at(i);
        const ReportingSlot &slot = rep.slots.at(i);
        kept += slot.text.size();
        const std::string where = "slot " + std::to_string(i);
        require(startupText.size() <= StartupTextLimit, "start-up text longer than its limit", bytes, where);
        require(slot.text.size() <= ReportedTextLimit, "reported text longer than its limit", bytes, where);
        if (i >= rep.fieldsRead) {
            require(slot.kind == SlotKind::Empty && slot.text.empty(), "unread slot not empty", bytes, where);
            require(startupText.empty(), "start-up slot filled past the fields read", bytes, where);
            continue;
        }
        // Both readers see the same fields; only the start-up reader cuts them.
        require(startupText == slot.text.substr(0, StartupTextLimit), "readers see different fields", bytes,
                where);
        if (slot.kind == SlotKind::Empty)
            require(slot.text.empty(), "empty slot with text", bytes, where);
        if (slot.kind == SlotKind::Number) {
            require(slot.reading == slot.number, "number slot with another reading", bytes, where);
            // A field the reader cut is read whole all the same; only an uncut one can be read again.
            if (slot.text.size() < ReportedTextLimit)
                require(WholeNumber(slot.text) == slot.number, "number slot does not read as its number", bytes,
                        where);
        }
    }
    require(kept <= bytes.size(), "slots keep more text than the file holds", bytes);
}

void checkAssigned(std::string_view bytes, const Results &r)
{
    const LoadedFile &loaded = r.loaded;
    const ReportingSlots &rep = r.reportingSlots;
    require(!loaded.fileFailure, "file failure without a file", bytes);
    require(loaded.readFailures.size() == static_cast<std::size_t>(LocationSlotCount - rep.fieldsRead),
            "one read failure per missing field", bytes);
    for (std::size_t k = 0; k < loaded.readFailures.size(); ++k) {
        const Failure &f = loaded.readFailures[k];
        require(f.kind == FailureKind::ReadPastEnd && f.slot == rep.fieldsRead + static_cast<int>(k),
                "read failure of the wrong kind or slot", bytes);
    }

    for (int i = 0; i < DialSlotCount; ++i) {
        const std::string where = "dial " + std::to_string(i);
        const std::optional<int> &atStartup = r.startup.dials.at(i);
        require(!atStartup || PositionRanges.at(i).contains(*atStartup), "start-up value off its dial", bytes, where);

        const LoadStep &step = loaded.dials.at(i);
        if (step.failure) {
            require(step.failure->slot == i, "dial failure names another slot", bytes, where);
            require(step.failure->kind == FailureKind::NotANumber ||
                        step.failure->kind == FailureKind::ValueNotValidForDial,
                    "dial failure of the wrong kind", bytes, where);
        } else {
            require(PositionRanges.at(i).contains(step.value), "loaded value off its dial", bytes, where);
        }

        // A plain number short enough to be read whole at start-up gives the
        // same dial value through both readers.
        const ReportingSlot &slot = rep.slots.at(i);
        if (slot.kind == SlotKind::Number && slot.text.size() <= StartupTextLimit) {
            const std::optional<int> viaLoad = step.failure ? std::nullopt : std::optional<int>(step.value);
            require(atStartup == viaLoad, "readers assign different values", bytes, where);
        }
    }

    // The number 1 sets a flag through Load; start-up then sets it too.
    const ReportingSlot &south = rep.slots.at(SouthSlot);
    if (loaded.south && south.text.size() <= StartupTextLimit)
        require(r.startup.south, "south through Load but not at start-up", bytes);
    const ReportingSlot &east = rep.slots.at(EastSlot);
    if (loaded.east && east.text.size() <= StartupTextLimit)
        require(r.startup.east, "east through Load but not at start-up", bytes);
}

// The same bytes in three pieces, cut where the input says.
void checkPieces(std::string_view bytes, const Results &r)
{
    if (bytes.empty())
        return;
    const std::size_t first = static_cast<unsigned char>(bytes.front()) % (bytes.size() + 1);
    const std::size_t second = first + (bytes.size() - first) / 2;
    FieldReader reader = ReportingFieldReader();
    reader.feed(bytes.substr(0, first));
    reader.feed(bytes.substr(first, second - first));
    reader.feed(bytes.substr(second));
    reader.finish();
    const ReportingSlots pieces = ReportingSlotsFrom(reader.fields());
    require(pieces.fieldsRead == r.reportingSlots.fieldsRead, "pieces read another number of fields", bytes);
    for (int i = 0; i < pieces.fieldsRead; ++i) {
        const ReportingSlot &a = pieces.slots.at(i);
        const ReportingSlot &b = r.reportingSlots.slots.at(i);
        require(a.kind == b.kind && a.text == b.text && a.reading == b.reading, "pieces read another field", bytes,
                "slot " + std::to_string(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    Results r;
    liveBytes = 0;
    peakBytes = 0;
    tracking = true;
    readBoth(bytes, r);
    tracking = false;

    require(peakBytes <= PeakAllowance, "readers allocate more than their fixed amount", bytes,
            std::to_string(peakBytes) + " bytes at peak");

    checkSlots(bytes, r);
    checkAssigned(bytes, r);
    checkPieces(bytes, r);
    return 0;
}
