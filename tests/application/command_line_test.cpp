// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "ui/application/command_line.h"

#include <QTest>

#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Answer {
    std::optional<int> status;
    QString out;
    QString err;
};

QString readAll(std::FILE *file)
{
    std::rewind(file);
    QByteArray bytes;
    for (int ch; (ch = std::fgetc(file)) != EOF;)
        bytes += static_cast<char>(ch);
    std::fclose(file);
    return QString::fromLocal8Bit(bytes);
}

Answer answer(const QStringList &words)
{
    std::vector<QByteArray> kept{QByteArrayLiteral("gridmark")};
    for (const QString &w : words)
        kept.push_back(w.toLocal8Bit());
    std::vector<const char *> argv;
    for (const QByteArray &k : kept)
        argv.push_back(k.constData());
    std::FILE *out = std::tmpfile();
    std::FILE *err = std::tmpfile();
    if (!out || !err)
        qFatal("no temporary file");
    Answer a;
    a.status = gridmark::answerCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    a.out = readAll(out);
    a.err = readAll(err);
    return a;
}

constexpr const char *UsageLine = "Usage: gridmark [--help | --version]\n";

} // namespace

// No application object exists in this program, as none does in the
// program itself while it reads its arguments.
class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void answers_data();
    void answers();
    void helpNamesTheProgramAndItsOptions();
};

void CommandLineTest::answers_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<int>("status");  // -1: the window opens
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString version = QStringLiteral("gridmark " GRIDMARK_PROJECT_VERSION "\n");
    QTest::newRow("no-arguments-opens-the-window") << QStringList{} << -1 << "" << "";
    QTest::newRow("version-long") << QStringList{"--version"} << 0 << version << "";
    QTest::newRow("version-short") << QStringList{"-v"} << 0 << version << "";
    QTest::newRow("unknown-option") << QStringList{"--geometry", "100x100"} << 2 << ""
                                    << QStringLiteral("gridmark: Unknown option 'geometry'.\n") + UsageLine;
    QTest::newRow("qt-switch-is-unknown-too") << QStringList{"-platform", "xcb"} << 2 << ""
                                              << QStringLiteral("gridmark: Unknown option 'platform'.\n") + UsageLine;
    QTest::newRow("stray-argument") << QStringList{"home.loc"} << 2 << ""
                                    << QStringLiteral("gridmark: Unexpected argument 'home.loc'.\n") + UsageLine;
    QTest::newRow("argument-after-version") << QStringList{"--version", "home.loc"} << 2 << ""
                                            << QStringLiteral("gridmark: Unexpected argument 'home.loc'.\n")
                                                   + UsageLine;
    QTest::newRow("value-for-version") << QStringList{"--version=2"} << 2 << ""
                                       << QStringLiteral("gridmark: Unexpected value after '--version'.\n")
                                              + UsageLine;
}

void CommandLineTest::answers()
{
    QFETCH(QStringList, words);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Answer a = answer(words);

    QCOMPARE(a.status.value_or(-1), status);
    QCOMPARE(a.out, out);
    QCOMPARE(a.err, err);
}

void CommandLineTest::helpNamesTheProgramAndItsOptions()
{
    for (const char *spelling : {"--help", "-h"}) {
        const Answer a = answer({QLatin1String(spelling)});
        QCOMPARE(a.status.value_or(-1), 0);
        QVERIFY2(a.out.startsWith("Usage: gridmark [options]\n"), qPrintable(a.out));
        QVERIFY2(a.out.contains("-v, --version"), qPrintable(a.out));
        QVERIFY2(a.out.contains("-h, --help"), qPrintable(a.out));
        QVERIFY2(!a.out.contains("<executable_name>"), qPrintable(a.out));
        QCOMPARE(a.err, QString());
    }
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
