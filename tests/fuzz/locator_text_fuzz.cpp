// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT

// Any text pasted or typed as a locator, as UTF-8 (broken sequences
// included): either a cell at least as long as asked, whose text is the
// trimmed input in upper case, or one non-empty sentence for the box, on one
// line. The text box accepts exactly what the window then takes, and says
// nothing of a text it accepts.
//
// Input: the first byte chooses the shortest length the window takes (2, 4,
// 6, 8 or 10); the rest is the text.

#include "ui/locator_text/locator_text.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "locator_text fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int shortest = 2 * (1 + data[0] % 5);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    for (const gridmark::LocatorSource source : {gridmark::LocatorSource::Typed, gridmark::LocatorSource::Clipboard}) {
        const gridmark::LocatorReading reading = gridmark::readLocatorText(text, source, shortest);
        if (reading.cell) {
            const QString cellText = QString::fromLatin1(reading.cell->text.view().data(),
                                                         static_cast<qsizetype>(reading.cell->text.size()));
            check(reading.problem.isEmpty(), "a cell and a problem at once");
            check(cellText == text.trimmed().toUpper(), "the cell is not the trimmed text");
            check(cellText.size() >= shortest && cellText.size() <= gridmark::MaxLocatorLength,
                  "the cell is shorter than asked or too long");
        } else {
            check(!reading.problem.isEmpty(), "no cell and nothing said");
            check(!reading.problem.contains(QLatin1Char('\n')), "the sentence breaks its line");
        }
    }

    const gridmark::TypedLocatorCheck verdict = gridmark::checkTypedLocator(text);
    const gridmark::LocatorReading taken = gridmark::readLocatorText(text, gridmark::LocatorSource::Typed);
    check(verdict.acceptable == taken.cell.has_value(), "the box and the window disagree");
    check(!verdict.acceptable || verdict.reason.isEmpty(), "an accepted text with a reason");
    check(verdict.acceptable || !verdict.reason.isEmpty() || text.trimmed().isEmpty(),
          "a refused text without a reason");
    return 0;
}
