// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/station_service.h"

#include "tests/station/client_checks.h"
#include "tests/support/station_daemons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace gridmark {
namespace {

std::unique_ptr<StationService> loadBuiltModule()
{
    QString why;
    std::unique_ptr<StationService> service = LoadStationService(QStringLiteral(GRIDMARK_PROGRAM_DIR), &why);
    EXPECT_TRUE(service) << why.toStdString();
    return service;
}

// The service the program loads speaks through the signals of the class
// the program knows, though the module holds its own copy of it: what a
// window connects to by member pointer arrives, and a failure comes once,
// after the client is done, so its slot may start the client again.
TEST(StationModuleTest, SignalsOfTheLoadedServiceReachTheProgram)
{
    const std::unique_ptr<StationService> service = loadBuiltModule();
    ASSERT_TRUE(service);
    service->setTimeouts(std::chrono::milliseconds(500), std::chrono::milliseconds(1000),
                         std::chrono::milliseconds(100));
    const Endpoint nowhere{QStringLiteral("127.0.0.1"), freePort()};
    QObject window;
    int rotatorStates = 0;
    struct Failure {
        QString message;
        bool inCommand;
        bool activeThen;
    };
    std::vector<Failure> failures;
    QObject::connect(service.get(), &StationService::rotatorStateChanged, &window, [&] { ++rotatorStates; });
    QObject::connect(service.get(), &StationService::rotatorFailed, &window,
                     [&](const QString &message, bool inCommand) {
                         failures.push_back({message, inCommand, service->rotatorActive()});
                         if (failures.size() == 1)
                             service->turnTo(nowhere, 90);
                     });
    service->turnTo(nowhere, 45);
    ASSERT_TRUE(QTest::qWaitFor([&] { return failures.size() == 2; }, ClientGuardMs)) << failures.size();
    const QString refused =
        QStringLiteral("Cannot connect to the rotator daemon at %1: the connection was refused.").arg(EndpointText(nowhere));
    for (const Failure &failure : failures) {
        EXPECT_EQ(failure.message.toStdString(), refused.toStdString());
        EXPECT_TRUE(failure.inCommand);
        EXPECT_TRUE(failure.activeThen);
    }
    // Connecting and failed, twice over.
    EXPECT_EQ(rotatorStates, 4);
    EXPECT_EQ(service->rotatorStateText().toStdString(), "connection refused");

    int gpsStates = 0;
    std::vector<QString> gpsFailures;
    QObject::connect(service.get(), &StationService::gpsStateChanged, &window, [&] { ++gpsStates; });
    QObject::connect(service.get(), &StationService::gpsFailed, &window,
                     [&](const QString &message) { gpsFailures.push_back(message); });
    service->requestPosition(nowhere);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gpsFailures.empty(); }, ClientGuardMs));
    QCoreApplication::processEvents();
    ASSERT_EQ(gpsFailures.size(), std::size_t(1));
    EXPECT_EQ(gpsFailures.front().toStdString(),
              QStringLiteral("Cannot connect to gpsd at %1: the connection was refused.")
                  .arg(EndpointText(nowhere))
                  .toStdString());
    EXPECT_EQ(gpsStates, 2);
    EXPECT_FALSE(service->waitingForPosition());
}

// What the program says when the module cannot be had: the reason, with
// the file it looked for.
TEST(StationModuleTest, AMissingOrForeignModuleGivesTheReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(StationModuleFileName());
    QString why;
    EXPECT_FALSE(LoadStationService(folder.path(), &why));
    EXPECT_TRUE(why.contains(path)) << why.toStdString();

    QFile foreign(path);
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("not a module\n");
    foreign.close();
    why.clear();
    EXPECT_FALSE(LoadStationService(folder.path(), &why));
    EXPECT_TRUE(why.contains(path)) << why.toStdString();
}

} // namespace
} // namespace gridmark
