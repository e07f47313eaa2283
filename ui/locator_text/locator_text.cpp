// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/locator_text/locator_text.h"

#include <QList>

#include <string>

namespace gridmark {
namespace {

// Enough to show any text that is nearly a locator; a pasted page is cut.
constexpr qsizetype QuoteLimit = 20; // characters

// The core checks bytes: every character beyond ASCII becomes one that no
// locator position takes, so positions still count the text's characters.
std::string asciiOf(const QString &text)
{
    std::string ascii;
    ascii.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text)
        ascii.push_back(ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : '\x7f');
    return ascii;
}

QString fromCore(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The text in double quotes on one line: line breaks and other control
// characters shown as blanks, and a long text cut.
QString quoted(const QString &text)
{
    QString shown;
    qsizetype count = 0;
    for (const char32_t code : text.toUcs4()) {
        if (++count > QuoteLimit) {
            shown += QStringLiteral("...");
            break;
        }
        if (QChar::isPrint(code))
            shown += QString::fromUcs4(&code, 1);
        else
            shown += QLatin1Char(' ');
    }
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The whole character at a position of the text, a pair of surrogates included.
QString characterAt(const QString &text, qsizetype index)
{
    const qsizetype length = text.at(index).isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
    return text.mid(index, length);
}

} // namespace

LocatorReading readLocatorText(const QString &text, LocatorSource source, int shortest)
{
    const QString locator = text.trimmed();
    LocatorReading reading;
    if (locator.isEmpty()) {
        reading.problem = source == LocatorSource::Clipboard
                              ? QStringLiteral("The clipboard holds no text to read as a locator.")
                              : QStringLiteral("No locator was typed.");
        return reading;
    }
    const LocatorParse parse = ParseLocator(asciiOf(locator));
    const QString rule = fromCore(DescribeLocatorProblem(parse.problem).view());
    switch (parse.problem.fault) {
    case LocatorProblem::Fault::None:
        break;
    case LocatorProblem::Fault::Character:
        reading.problem = QStringLiteral("%1 is not a locator: %2.").arg(quoted(locator), rule);
        return reading;
    case LocatorProblem::Fault::Length:
        // One arg() for all: the text may hold a "%1" of its own.
        reading.problem = QStringLiteral("%1 is not a locator: a locator %2, and this has %3.")
                              .arg(quoted(locator), rule, QString::number(locator.toUcs4().size()));
        return reading;
    }
    if (static_cast<int>(parse.cell.text.size()) < shortest) {
        reading.problem = QStringLiteral("%1 is too short here: this window needs a locator of at least %2 characters.")
                              .arg(quoted(locator), QString::number(shortest));
        return reading;
    }
    reading.cell = parse.cell;
    return reading;
}

TypedLocatorCheck checkTypedLocator(const QString &text)
{
    const QString locator = text.trimmed();
    if (locator.isEmpty())
        return {false, QString()};
    const LocatorParse parse = ParseLocator(asciiOf(locator));
    const QString rule = fromCore(DescribeLocatorProblem(parse.problem).view());
    switch (parse.problem.fault) {
    case LocatorProblem::Fault::None:
        return {true, QString()};
    case LocatorProblem::Fault::Character:
        return {false, QStringLiteral("%1, not %2.")
                           .arg(capitalised(rule), quoted(characterAt(locator, parse.problem.position - 1)))};
    case LocatorProblem::Fault::Length:
        break;
    }
    // The characters so far are all good: only the length is wrong.
    const bool tooLong = parse.problem.length > MaxLocatorLength;
    return {false, QStringLiteral("%1: a locator %2.").arg(tooLong ? QStringLiteral("Too long") : QStringLiteral("Not complete"), rule)};
}

QString typedLocatorPrompt()
{
    return QStringLiteral("A locator of %1 to %2 characters, for example JO62QM:").arg(MinLocatorLength).arg(MaxLocatorLength);
}

} // namespace gridmark
