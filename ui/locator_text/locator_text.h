// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/locator_cell.h"
#include "ui/widgets/platform.h"

#include <QString>

#include <optional>

namespace gridmark {

// Where a locator's text came from, for what is said about an empty one.
enum class LocatorSource { Typed, Clipboard };

// A locator typed or pasted into a window, blanks around it dropped and
// letters in either case.
struct LocatorReading {
    std::optional<LocatorCell> cell; // when the text is a locator of at least the length asked
    QString problem;                 // otherwise one sentence for a message box, naming the text
};

// `shortest` is the fewest characters the window can use (2, 4, 6, 8 or
// 10); a locator shorter than that is refused with a sentence of its own.
LocatorReading readLocatorText(const QString &text, LocatorSource source, int shortest = MinLocatorLength);

// What a text box says while a locator is typed: acceptable once the text
// is one; a bad character at once; a text that is only short is "not
// complete", one that is too long says so.
TextCheck checkTypedLocator(const QString &text);

// The prompt above that box: the lengths a locator can have, and an example.
QString typedLocatorPrompt();

} // namespace gridmark
