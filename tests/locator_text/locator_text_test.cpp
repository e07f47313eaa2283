// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
// What a window does with a locator's text, without the window: the cell it
// reads, the one sentence that says what is wrong, and the text box's verdict
// while it is typed.
#include "ui/locator_text/locator_text.h"

#include <QTest>

namespace gridmark {
namespace {

// Degrees and minutes north or east as the cells count them.
constexpr std::int32_t ticks(int degrees, int minutes) { return (degrees * 60 + minutes) * 60 * TicksPerSecond; }

} // namespace
} // namespace gridmark

Q_DECLARE_METATYPE(gridmark::LocatorSource)

namespace gridmark {

class LocatorTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheCell_data();
    void readsTheCell();
    void saysWhatIsWrong_data();
    void saysWhatIsWrong();
    void typedTextIsJudged_data();
    void typedTextIsJudged();
    void promptNamesTheLengths();
};

void LocatorTextTest::readsTheCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("latTicks");
    QTest::addColumn<int>("longTicks");

    QTest::newRow("six") << "JO62QM" << 2 << "JO62QM" << ticks(52, 30) << ticks(13, 20);
    QTest::newRow("blanks-around-dropped") << " \tjo62qm\n" << 6 << "JO62QM" << ticks(52, 30) << ticks(13, 20);
    QTest::newRow("field-alone") << "ar" << 2 << "AR" << ticks(80, 0) << -ticks(180, 0);
    QTest::newRow("exactly-the-shortest") << "KG50" << 4 << "KG50" << -ticks(30, 0) << ticks(30, 0);
    // Past the subsquare: 30" and 15" a digit, then 1.25" and 0.625" a letter.
    QTest::newRow("longer-than-the-shortest") << "KG50EI12AB" << 6 << "KG50EI12AB"
                                              << -ticks(29, 40) + 2 * 15 * TicksPerSecond + 5 * TicksPerSecond / 8
                                              << ticks(30, 20) + 1 * 30 * TicksPerSecond;
}

void LocatorTextTest::readsTheCell()
{
    QFETCH(QString, text);
    QFETCH(int, shortest);
    QFETCH(QString, cell);
    QFETCH(int, latTicks);
    QFETCH(int, longTicks);

    for (const LocatorSource source : {LocatorSource::Typed, LocatorSource::Clipboard}) {
        const LocatorReading reading = readLocatorText(text, source, shortest);
        QVERIFY2(reading.cell.has_value(), qPrintable(reading.problem));
        QCOMPARE(QLatin1String(reading.cell->text.view().data(), static_cast<qsizetype>(reading.cell->text.size())),
                 cell);
        QCOMPARE(reading.cell->corner.latTicks, latTicks);
        QCOMPARE(reading.cell->corner.longTicks, longTicks);
        QCOMPARE(reading.problem, QString());
    }
}

void LocatorTextTest::saysWhatIsWrong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<LocatorSource>("source");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<QString>("problem");

    const QString lengths = QStringLiteral("a locator must have 2, 4, 6, 8 or 10 characters");
    QTest::newRow("nothing-typed") << "" << LocatorSource::Typed << 2 << "No locator was typed.";
    QTest::newRow("only-blanks-typed") << " \t " << LocatorSource::Typed << 2 << "No locator was typed.";
    QTest::newRow("empty-clipboard") << "" << LocatorSource::Clipboard << 2
                                     << "The clipboard holds no text to read as a locator.";
    QTest::newRow("shorter-than-the-window-takes")
        << "JO62" << LocatorSource::Clipboard << 6
        << "\"JO62\" is too short here: this window needs a locator of at least 6 characters.";
    QTest::newRow("bad-character-before-too-short")
        << "JOX" << LocatorSource::Typed << 6 << "\"JOX\" is not a locator: character 3 must be a digit from 0 to 9.";
    QTest::newRow("tab-inside-shown-as-a-blank")
        << "JO\t62" << LocatorSource::Clipboard << 2
        << "\"JO 62\" is not a locator: character 3 must be a digit from 0 to 9.";
    QTest::newRow("twenty-characters-quoted-whole")
        << "JO62QM12ABJO62QM12AB" << LocatorSource::Clipboard << 2
        << "\"JO62QM12ABJO62QM12AB\" is not a locator: " + lengths + ", and this has 20.";
    QTest::newRow("twenty-one-characters-cut")
        << "JO62QM12AB JO62QM12AB" << LocatorSource::Clipboard << 2
        << "\"JO62QM12AB JO62QM12A...\" is not a locator: " + lengths + ", and this has 21.";
    // U+1F4E1 is two UTF-16 units but one character, in the count and in the quote.
    QTest::newRow("pair-of-surrogates-is-one-character")
        << "JO62QM12AB123456789\U0001F4E1" << LocatorSource::Clipboard << 2
        << "\"JO62QM12AB123456789\U0001F4E1\" is not a locator: " + lengths + ", and this has 20.";
    QTest::newRow("digit-for-a-field") << "5O" << LocatorSource::Typed << 2
                                       << "\"5O\" is not a locator: character 1 must be a letter from A to R.";
    QTest::newRow("ninth-must-be-a-letter")
        << "JO62QM1212" << LocatorSource::Typed << 2
        << "\"JO62QM1212\" is not a locator: character 9 must be a letter from A to X.";
}

void LocatorTextTest::saysWhatIsWrong()
{
    QFETCH(QString, text);
    QFETCH(LocatorSource, source);
    QFETCH(int, shortest);
    QFETCH(QString, problem);

    const LocatorReading reading = readLocatorText(text, source, shortest);
    QVERIFY(!reading.cell.has_value());
    QCOMPARE(reading.problem, problem);
}

void LocatorTextTest::typedTextIsJudged_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("acceptable");
    QTest::addColumn<QString>("reason");

    const QString lengths = QStringLiteral("a locator must have 2, 4, 6, 8 or 10 characters.");
    QTest::newRow("blanks-only-say-nothing") << "   " << false << "";
    QTest::newRow("eight") << "jo62qm12" << true << "";
    QTest::newRow("seven-not-complete") << "JO62QM1" << false << "Not complete: " + lengths;
    QTest::newRow("twelve-too-long") << "JO62QM12AB12" << false << "Too long: " + lengths;
    QTest::newRow("bad-character-quoted-as-typed") << "JO62QMA" << false
                                                   << "Character 7 must be a digit from 0 to 9, not \"A\".";
    QTest::newRow("pair-of-surrogates-quoted-whole") << "JO\U0001F4E1" << false
                                                     << "Character 3 must be a digit from 0 to 9, not \"\U0001F4E1\".";
}

void LocatorTextTest::typedTextIsJudged()
{
    QFETCH(QString, typed);
    QFETCH(bool, acceptable);
    QFETCH(QString, reason);

    const TypedLocatorCheck verdict = checkTypedLocator(typed);
    QCOMPARE(verdict.acceptable, acceptable);
    QCOMPARE(verdict.reason, reason);
    // The box accepts exactly what the window then takes.
    QCOMPARE(readLocatorText(typed, LocatorSource::Typed).cell.has_value(), acceptable);
}

void LocatorTextTest::promptNamesTheLengths()
{
    QCOMPARE(typedLocatorPrompt(), QStringLiteral("A locator of 2 to 10 characters, for example JO62QM:"));
}

} // namespace gridmark

QTEST_APPLESS_MAIN(gridmark::LocatorTextTest)
#include "locator_text_test.moc"
