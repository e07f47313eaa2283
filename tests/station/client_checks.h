// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

// What the client tests check alike: the states a spy saw, and a failure
// that comes once, with its message, and stays.

#include "station/network/station_failure.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QString>
#include <QTest>

#include <vector>

// A guard only, so that a broken client fails instead of hanging.
inline constexpr int ClientGuardMs = 20000;

template <typename State> std::vector<State> statesOf(const QSignalSpy &spy)
{
    std::vector<State> states;
    for (const QList<QVariant> &signal : spy)
        states.push_back(signal.at(0).value<State>());
    return states;
}

// Every failure ends in the Failed state with one message, and the client
// says nothing more afterwards.
template <typename Client>
void expectOneFailure(Client &client, QSignalSpy &failures, gridmark::StationFailure failure, const QString &message)
{
    using State = typename Client::State;
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == State::Failed; }, ClientGuardMs))
        << "state " << int(client.state());
    EXPECT_EQ(client.failure(), failure) << client.failureMessage().toStdString();
    EXPECT_EQ(client.failureMessage().toStdString(), message.toStdString());
    // Nothing is left that could signal again: no socket, no timer. The
    // queued events of the failure itself are taken first.
    QCoreApplication::processEvents();
    EXPECT_TRUE(client.isQuiet());
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.front().at(0).toString().toStdString(), message.toStdString());
    EXPECT_EQ(client.state(), State::Failed);
}
