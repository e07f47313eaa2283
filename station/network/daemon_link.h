// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "station/endpoint.h"
#include "station/network/station_failure.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

class QTcpSocket;

namespace gridmark {

// One TCP connection to a daemon: connects, sends, and times each wait for
// an answer, turning every socket trouble and every silence into one
// failure. Never blocks; after a failure or close() it is closed, and
// open() starts afresh.
class DaemonLink : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds DefaultAnswerTimeout{3000};

    // `daemon` names it in a sentence: "the rotator daemon", "gpsd".
    explicit DaemonLink(const QString &daemon, QObject *parent = nullptr);
    ~DaemonLink() override;

    // The daemon and where it was last opened, in a sentence:
    // "gpsd at localhost:2947".
    QString where() const;
    // The message for a failure of the link, or for a reply that cannot be
    // read (MalformedReply, with the reason as `detail`).
    QString describe(StationFailure failure, const QString &detail = {}) const;

    // How long connecting, and each answer, may take.
    void setAnswerTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds answerTimeout() const { return answerTimeout_; }

    // Closes any connection and connects anew: connected() or failed().
    void open(const Endpoint &at);
    // Writes `bytes` and waits for an answer until answered().
    void send(QByteArrayView bytes);
    // The awaited answer has come; no timer runs until the next send().
    void answered();
    // Drops the connection without a signal.
    void close();

    bool isOpen() const { return socket_ != nullptr; }
    // Whether a wait for an answer runs.
    bool isWaiting() const { return answerTimer_.isActive(); }

Q_SIGNALS:
    void connected();
    void received(const QByteArray &bytes);
    // Once per connection, with describe()'s message; the link is closed
    // when it comes.
    void failed(gridmark::StationFailure failure, const QString &message);

private:
    void onConnected();
    void onReadyRead();
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void fail(StationFailure failure, const QString &detail = {});

    QString daemon_;
    Endpoint endpoint_;
    QTcpSocket *socket_ = nullptr;
    QTimer answerTimer_;
    std::chrono::milliseconds answerTimeout_ = DefaultAnswerTimeout;
    bool connected_ = false;
};

} // namespace gridmark
