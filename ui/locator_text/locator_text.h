// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "core/locator_cell.h"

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

// What is said while a locator is typed.
struct TypedLocatorCheck {
    bool acceptable = false; // the text is a locator the window takes
    QString reason;          // what is wrong or still missing; empty for nothing to say
};

// Acceptable once the text is a locator; a bad character is named at once;
// a text that is only short is "not complete", one that is too long says so.
TypedLocatorCheck checkTypedLocator(const QString &text);

// The prompt above that box: the lengths a locator can have, and an example.
QString typedLocatorPrompt();

} // namespace gridmark
