// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station/network/daemon_link.h"

#include <QTcpSocket>

#include <utility>

namespace gridmark {

// Runs one socket at a time and turns its signals into connected(), received() and a single
// failed(). One single-shot timer covers both the connecting and the wait after a send();
// onConnected() and answered() stop it. Failures from the timer and the socket meet in fail(),
// which closes the link before it signals.
DaemonLink::DaemonLink(const QString &daemon, QObject *parent) : QObject(parent), daemon_(daemon)
{
    answerTimer_.setSingleShot(true);
    connect(&answerTimer_, &QTimer::timeout, this, [this] { fail(StationFailure::NoAnswer); });
}

DaemonLink::~DaemonLink()
{
    close();
}

QString DaemonLink::where() const
{
    return daemon_ + QStringLiteral(" at ") + EndpointText(endpoint_);
}

QString DaemonLink::describe(StationFailure failure, const QString &detail) const
{
    return LinkFailureMessage(failure, where(), answerTimeout_, detail);
}

void DaemonLink::setAnswerTimeout(std::chrono::milliseconds timeout)
{
    answerTimeout_ = timeout;
}

void DaemonLink::open(const Endpoint &at)
{
    close();
    endpoint_ = at;
    socket_ = new QTcpSocket(this);
    connect(socket_, &QTcpSocket::connected, this, &DaemonLink::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &DaemonLink::onReadyRead);
    connect(socket_, &QTcpSocket::errorOccurred, this, &DaemonLink::onSocketError);
    connect(socket_, &QTcpSocket::disconnected, this, &DaemonLink::onDisconnected);
    // Started before connectToHost(), so the name lookup counts against the same time as the
    // connecting.
    answerTimer_.start(answerTimeout_);
    // The name is looked up and the connection made in the background.
    socket_->connectToHost(at.host, at.port);
}

void DaemonLink::send(QByteArrayView bytes)
{
    if (!socket_)
        return;
    socket_->write(bytes.data(), bytes.size());
    // Starting a running timer begins it anew, so the wait counts from the latest request.
    answerTimer_.start(answerTimeout_);
}

void DaemonLink::answered()
{
    answerTimer_.stop();
}

void DaemonLink::close()
{
    answerTimer_.stop();
    connected_ = false;
    if (!socket_)
        return;
    // Signals first: aborting a connected socket would report its own end.
    QTcpSocket *socket = std::exchange(socket_, nullptr);
    socket->disconnect(this);
    socket->abort();
    // Not deleted at once, because close() may be running inside one of this socket's own signals,
    // as when onSocketError() calls fail().
    socket->deleteLater();
}

void DaemonLink::onConnected()
{
    connected_ = true;
    answerTimer_.stop();
    // Requests are a few bytes each, and each waits for its answer.
    socket_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Comes last, as a slot may close or reopen the link and so change socket_.
    Q_EMIT connected();
}

void DaemonLink::onReadyRead()
{
    const QByteArray bytes = socket_->readAll();
    if (!bytes.isEmpty())
        Q_EMIT received(bytes);
}

void DaemonLink::onSocketError(QAbstractSocket::SocketError error)
{
    if (connected_) {
        // However a live connection ends, the daemon is gone.
        if (error == QAbstractSocket::RemoteHostClosedError || error == QAbstractSocket::NetworkError)
            fail(StationFailure::ConnectionLost);
        else
            fail(StationFailure::NetworkError, socket_->errorString());
        return;
    }
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: fail(StationFailure::ConnectionRefused); break;
    case QAbstractSocket::HostNotFoundError: fail(StationFailure::HostNotFound); break;
    case QAbstractSocket::SocketTimeoutError: fail(StationFailure::NoAnswer); break;
    case QAbstractSocket::RemoteHostClosedError: fail(StationFailure::ConnectionLost); break;
    default: fail(StationFailure::NetworkError, socket_->errorString()); break;
    }
}

void DaemonLink::onDisconnected()
{
    // If an error was reported first, close() has already cut the socket's signals, so one ending
    // gives one message.
    fail(StationFailure::ConnectionLost);
}

void DaemonLink::fail(StationFailure failure, const QString &detail)
{
    if (!socket_)
        return;
    // Closing first lets a slot of failed() call open() at once. The message can still be built,
    // since close() leaves endpoint_ alone.
    close();
    Q_EMIT failed(failure, describe(failure, detail));
}

} // namespace gridmark
