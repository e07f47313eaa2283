// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/endpoint.h"
#include "station/network/daemon_link.h"
#include "station/network/station_failure.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

namespace gridmark {

// What the rotator client and the gpsd client have alike: one connection
// at a time through a DaemonLink, a session that each start and close()
// ends, one failure per session, and one way for a step to tell that a
// slot it signalled has closed or restarted the client meanwhile.
class DaemonClient : public QObject {
    Q_OBJECT

public:
    ~DaemonClient() override;

    // Drops the connection; the state goes back to Idle without a message.
    void close();

    StationFailure failure() const { return failure_; }
    QString failureMessage() const { return failureMessage_; }
    // Whether the last failure came while a command was being carried out
    // (connecting, sending a bearing, stopping, asking for a position)
    // rather than while only following the antenna.
    bool failedInCommand() const { return failedInCommand_; }
    // Nothing left that could still signal: no connection, no timer. What
    // a test checks after a failure instead of waiting to see.
    bool isQuiet() const { return !link_.isOpen() && !link_.isWaiting() && !timer_.isActive(); }

    // How long the daemon may take to accept the connection and to answer
    // each request (3 s).
    void setAnswerTimeout(std::chrono::milliseconds timeout) { link_.setAnswerTimeout(timeout); }

Q_SIGNALS:
    // Once per failure, just after the state has become Failed.
    void failed(const QString &message);

protected:
    // The states both clients have, each under its own name.
    enum class Phase { Idle, Connecting, Failed };

    // The session a step runs in. Anything the step signals may close or
    // restart the client; live() says whether it has not, so the step may
    // go on.
    class Session {
    public:
        bool live() const { return client_->session_ == id_; }

    private:
        friend class DaemonClient;
        Session(const DaemonClient *client, quint64 id) : client_(client), id_(id) {}
        const DaemonClient *client_;
        quint64 id_;
    };

    // `daemon` names it in a sentence: "the rotator daemon", "gpsd".
    DaemonClient(const QString &daemon, QObject *parent);

    Session session() const { return Session(this, session_); }
    // Ends the session: no connection, no timer, no failure, and the
    // client's own fields cleared (clearSession()). No signal.
    void reset();
    // Connecting, then the connection: the state first, as a link may fail
    // before open() returns.
    void connectTo(const Endpoint &at);
    // Ends the session with `failure`: the Failed state, then failed(),
    // unless a slot of the state's signal has started over.
    void fail(StationFailure failure, const QString &message);

    // The client's own fields back to those of no session.
    virtual void clearSession() = 0;
    // The client's state for `phase`, signalled when it changes.
    virtual void enter(Phase phase) = 0;
    // Whether a failure now would end a command of the user's.
    virtual bool inCommand() const = 0;
    virtual void onConnected() = 0;
    virtual void onReceived(const QByteArray &bytes) = 0;

    DaemonLink link_;
    // The client's one wait beside the link's answers: the rotator's next
    // poll, gpsd's fix. Single-shot; every session ends it.
    QTimer timer_;

private:
    // Counts the sessions, each start and close() a new one.
    quint64 session_ = 0;
    StationFailure failure_ = StationFailure::None;
    QString failureMessage_;
    bool failedInCommand_ = false;
};

} // namespace gridmark
