// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <functional>

namespace gridmark {

// How a text box judges what has been typed so far.
struct TextCheck {
    bool acceptable = false; // OK takes the text as it stands
    QString reason;          // what is wrong or still missing; empty for nothing to say
};

// What a one-line text box is asked to show.
struct TextRequest {
    QString title;
    QString prompt;
    // Called on every change of the text; none takes any text.
    std::function<TextCheck(const QString &text)> check;
};

} // namespace gridmark
