// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/daemon_client.h"

namespace gridmark {

// Keeps the session bookkeeping its derived clients share. News from the link goes to their
// handlers, and trouble ends in fail(). Each reset() raises the session number, so a step that has
// signalled can tell whether a slot ended its session meanwhile.
DaemonClient::DaemonClient(const QString &daemon, QObject *parent) : QObject(parent), link_(daemon)
{
    timer_.setSingleShot(true);
    connect(&link_, &DaemonLink::connected, this, &DaemonClient::onConnected);
    connect(&link_, &DaemonLink::received, this, &DaemonClient::onReceived);
    connect(&link_, &DaemonLink::failed, this, &DaemonClient::fail);
}

DaemonClient::~DaemonClient() = default;

void DaemonClient::close()
{
    reset();
    enter(Phase::Idle);
}

void DaemonClient::reset()
{
    ++session_;
    link_.close();
    timer_.stop();
    failure_ = StationFailure::None;
    failureMessage_.clear();
    failedInCommand_ = false;
    clearSession();
}

void DaemonClient::connectTo(const Endpoint &at)
{
    enter(Phase::Connecting);
    link_.open(at);
}

void DaemonClient::fail(StationFailure failure, const QString &message)
{
    // Asked before reset(), which clears the fields the answer rests on.
    const bool command = inCommand();
    reset();
    failedInCommand_ = command;
    failure_ = failure;
    failureMessage_ = message;
    // Taken after reset(), so only a slot of the state's signal can make it stale.
    const Session failing = session();
    enter(Phase::Failed);
    if (failing.live())
        Q_EMIT failed(message);
}

} // namespace gridmark
