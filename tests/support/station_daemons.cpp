// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "station_daemons.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace {

constexpr int StartAttempts = 5;
constexpr int ListenTimeoutMs = 10000;
constexpr int EndTimeoutMs = 3000;

} // namespace

std::unique_ptr<TestDaemon> TestDaemon::start(const QString &program, const QStringList &arguments, QString *why)
{
    for (int attempt = 0; attempt < StartAttempts; ++attempt) {
        std::unique_ptr<TestDaemon> daemon(new TestDaemon);
        if (daemon->launch(program, arguments, freePort(), why))
            return daemon;
    }
    return nullptr;
}

bool TestDaemon::launch(const QString &program, const QStringList &arguments, quint16 port, QString *why)
{
    port_ = port;
    QStringList withPort;
    for (QString argument : arguments)
        withPort << argument.replace(QStringLiteral("%PORT%"), QString::number(port));
    const QString log = dir_.filePath(QStringLiteral("daemon.log"));
    process_.setProgram(program);
    process_.setArguments(withPort);
    process_.setStandardOutputFile(log, QIODevice::Append);
    process_.setStandardErrorFile(log, QIODevice::Append);
    // gpsfake names gpsd's control socket after its own process number in
    // TMPDIR, and takes a file left there by an earlier one of that number
    // as gpsd being ready: it then never hands gpsd the replayed receiver.
    // A folder of the daemon's own holds the socket and goes with it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), dir_.path());
    process_.setProcessEnvironment(environment);
    // A group of its own, so that ending it ends what it started too
    // (gpsfake starts gpsd).
    process_.setChildProcessModifier([] { ::setsid(); });
    process_.start();
    if (!process_.waitForStarted()) {
        *why = program + QStringLiteral(": ") + process_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(ListenTimeoutMs);
    while (!deadline.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        if (probe.waitForConnected(200))
            return true;
        if (process_.state() == QProcess::NotRunning || process_.waitForFinished(50)) {
            *why = program + QStringLiteral(" ended before it listened on port ") + QString::number(port) +
                   QStringLiteral(":\n") + output();
            return false;
        }
    }
    *why = program + QStringLiteral(" did not listen on port ") + QString::number(port) + QStringLiteral(":\n") +
           output();
    return false;
}

TestDaemon::~TestDaemon()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    const pid_t group = static_cast<pid_t>(process_.processId());
    ::kill(-group, SIGTERM);
    process_.waitForFinished(EndTimeoutMs);
    // Whatever of the group outlived its leader.
    ::kill(-group, SIGKILL);
    process_.waitForFinished(EndTimeoutMs);
}

gridmark::Endpoint TestDaemon::endpoint() const
{
    return {QStringLiteral("127.0.0.1"), port_};
}

void TestDaemon::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    ::kill(-static_cast<pid_t>(process_.processId()), SIGKILL);
    process_.waitForFinished(EndTimeoutMs);
}

QString TestDaemon::output() const
{
    QFile log(dir_.filePath(QStringLiteral("daemon.log")));
    return log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString();
}

QString findDaemonProgram(const QString &name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
}

quint16 freePort()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::Any, 0))
        qFatal("no free port: %s", qPrintable(server.errorString()));
    return server.serverPort();
}

std::unique_ptr<TestDaemon> startRotctld(const QStringList &arguments, QString *why)
{
    QStringList all{QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-t"), QStringLiteral("%PORT%")};
    return TestDaemon::start(findDaemonProgram(QStringLiteral("rotctld")), all + arguments, why);
}

namespace {

constexpr int GpsfakeAttempts = 3;
constexpr int ReceiverTimeoutMs = 5000;

// Whether gpsd on `port` has been handed a receiver. Asked for its device
// list only, without a watch, so that gpsd opens nothing and the log's
// first sentence still goes to the test's first watcher.
bool gpsdHasAReceiver(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    if (!probe.waitForConnected(ReceiverTimeoutMs))
        return false;
    const QRegularExpression list(QStringLiteral(R"re("class":"DEVICES","devices":\[(.)[^\n]*\n)re"));
    QByteArray seen;
    const QDeadlineTimer deadline(ReceiverTimeoutMs);
    while (!deadline.hasExpired()) {
        probe.write("?DEVICES;\n");
        QRegularExpressionMatch answer;
        while (!(answer = list.match(QString::fromLatin1(seen))).hasMatch() &&
               probe.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            seen += probe.readAll();
        if (!answer.hasMatch())
            return false;
        if (answer.captured(1) != QLatin1String("]"))
            return true;
        seen.clear();
        QThread::msleep(100);
    }
    return false;
}

} // namespace

std::unique_ptr<TestDaemon> startGpsfake(const QString &logPath, QString *why, double secondsEach)
{
    // gpsfake hands gpsd the receiver through gpsd's control socket as soon
    // as the socket's file exists; on a busy machine that can be before gpsd
    // listens on it, and gpsfake then drops the receiver without a word. Such
    // a start is ended and made again.
    for (int attempt = 0; attempt < GpsfakeAttempts; ++attempt) {
        // -q: quiet; -c: seconds between sentences; the log repeats until the end.
        std::unique_ptr<TestDaemon> daemon =
            TestDaemon::start(findDaemonProgram(QStringLiteral("gpsfake")),
                              {QStringLiteral("-q"), QStringLiteral("-P"), QStringLiteral("%PORT%"),
                               QStringLiteral("-c"), QString::number(secondsEach), logPath},
                              why);
        if (!daemon || gpsdHasAReceiver(daemon->port()))
            return daemon;
        *why = QStringLiteral("gpsfake never handed gpsd the receiver:\n") + daemon->output();
    }
    return nullptr;
}

QString rotctldMissing()
{
    if (!findDaemonProgram(QStringLiteral("rotctld")).isEmpty())
        return {};
    return QStringLiteral("rotctld is not installed (Debian package libhamlib-utils)");
}

QString gpsfakeMissing()
{
    // gpsfake starts the gpsd it finds.
    if (!findDaemonProgram(QStringLiteral("gpsfake")).isEmpty() && !findDaemonProgram(QStringLiteral("gpsd")).isEmpty())
        return {};
    return QStringLiteral("gpsd or gpsfake is not installed (Debian packages gpsd and gpsd-clients)");
}

QByteArray nmeaSentence(QByteArrayView body)
{
    unsigned char checksum = 0;
    for (const char c : body)
        checksum ^= static_cast<unsigned char>(c);
    return '$' + body.toByteArray() + '*' + QByteArray::number(checksum, 16).rightJustified(2, '0').toUpper() +
           "\r\n";
}

QByteArray nmeaLog(const char *position, bool fix)
{
    QByteArray log;
    for (int second = 0; second < 5; ++second) {
        const QByteArray time = "12000" + QByteArray::number(second) + ".00";
        if (fix) {
            log += nmeaSentence("GPRMC," + time + ",A," + position + ",0.0,0.0,150624,,,A");
            log += nmeaSentence("GPGGA," + time + "," + position + ",1,08,1.0,10.0,M,47.0,M,,");
        } else {
            log += nmeaSentence("GPRMC," + time + ",V,,,,,,,150624,,,N");
            log += nmeaSentence("GPGGA," + time + ",,,,,0,00,99.99,,,,,,");
        }
    }
    return log;
}

QByteArray nmeaSkyLog(const char *position, int noFixSeconds, int fixSeconds, int satellites)
{
    QByteArray log;
    for (int second = 0; second < noFixSeconds + fixSeconds; ++second) {
        const QByteArray time = "12" + QByteArray::number(second / 60).rightJustified(2, '0') +
                                QByteArray::number(second % 60).rightJustified(2, '0') + ".00";
        const bool fix = second >= noFixSeconds;
        if (fix) {
            log += nmeaSentence("GPRMC," + time + ",A," + position + ",0.0,0.0,150624,,,A");
            log += nmeaSentence("GPGGA," + time + "," + position + ",1," +
                                QByteArray::number(satellites).rightJustified(2, '0') + ",1.0,10.0,M,47.0,M,,");
        } else {
            log += nmeaSentence("GPRMC," + time + ",V,,,,,,,150624,,,N");
            log += nmeaSentence("GPGGA," + time + ",,,,,0,00,99.99,,,,,,");
        }
        // The satellites the fix uses, up to twelve, then those in view,
        // four to a sentence.
        QByteArray used = fix ? "GPGSA,A,3" : "GPGSA,A,1";
        for (int k = 0; k < 12; ++k)
            used += ',' + (fix && k < satellites ? QByteArray::number(k + 1).rightJustified(2, '0') : QByteArray());
        log += nmeaSentence(used + (fix ? ",2.0,1.0,1.7" : ",99.0,99.0,99.0"));
        const int sentences = (satellites + 3) / 4;
        for (int n = 0; n < sentences; ++n) {
            QByteArray view = "GPGSV," + QByteArray::number(sentences) + ',' + QByteArray::number(n + 1) + ',' +
                              QByteArray::number(satellites).rightJustified(2, '0');
            for (int k = n * 4; k < std::min(satellites, n * 4 + 4); ++k)
                view += ',' + QByteArray::number(k + 1).rightJustified(2, '0') + ',' +
                        QByteArray::number(20 + 5 * k) + ',' + QByteArray::number(30 * k % 360).rightJustified(3, '0') +
                        ",40";
            log += nmeaSentence(view);
        }
    }
    return log;
}

namespace {

// One command over a connection of the test's own, and its whole reply.
QByteArray askRotctld(const gridmark::Endpoint &at, const QByteArray &command)
{
    QTcpSocket socket;
    socket.connectToHost(at.host, at.port);
    if (!socket.waitForConnected(EndTimeoutMs))
        return {};
    socket.write(command);
    QByteArray reply;
    const QDeadlineTimer deadline(EndTimeoutMs);
    while (!reply.contains("RPRT") || !reply.endsWith('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return {};
        reply += socket.readAll();
    }
    return reply;
}

double recordOf(const QByteArray &reply, const char *name)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^%1: (\\S+)$").arg(QLatin1String(name)), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(reply));
    bool ok = false;
    const double value = match.captured(1).toDouble(&ok);
    return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

double rotctldElevation(const gridmark::Endpoint &at)
{
    return recordOf(askRotctld(at, "+\\get_pos\n"), "Elevation");
}

bool rotctldSetPosition(const gridmark::Endpoint &at, double azimuth, double elevation)
{
    const QByteArray reply = askRotctld(at, "+\\set_pos " + QByteArray::number(azimuth, 'f', 2) + ' ' +
                                                QByteArray::number(elevation, 'f', 2) + '\n');
    return reply.contains("RPRT 0");
}

RecordingProxy::RecordingProxy(const gridmark::Endpoint &daemon) : daemon_(daemon)
{
    if (!server_.listen(QHostAddress(QHostAddress::LocalHost), 0))
        qFatal("the proxy cannot listen: %s", qPrintable(server_.errorString()));
    connect(&server_, &QTcpServer::newConnection, this, &RecordingProxy::onConnection);
}

gridmark::Endpoint RecordingProxy::endpoint() const
{
    return {QStringLiteral("127.0.0.1"), server_.serverPort()};
}

int RecordingProxy::count(QByteArrayView command) const
{
    return static_cast<int>(std::count_if(sent.begin(), sent.end(),
                                          [&](const QByteArray &line) { return line.startsWith(command); }));
}

void RecordingProxy::onConnection()
{
    while (QTcpSocket *client = server_.nextPendingConnection()) {
        auto *upstream = new QTcpSocket(client);
        auto *early = new QByteArray;   // what the client sent before the daemon answered the connection
        connect(client, &QObject::destroyed, this, [early] { delete early; });
        connect(client, &QTcpSocket::readyRead, this, [this, client, upstream, early] {
            const QByteArray bytes = client->readAll();
            pending_ += bytes;
            for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
                sent.push_back(pending_.left(end));
                pending_.remove(0, end + 1);
            }
            if (upstream->state() == QAbstractSocket::ConnectedState)
                upstream->write(bytes);
            else
                *early += bytes;
        });
        connect(upstream, &QTcpSocket::connected, this, [upstream, early] {
            upstream->write(*early);
            early->clear();
        });
        connect(upstream, &QTcpSocket::readyRead, this, [client, upstream] { client->write(upstream->readAll()); });
        connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, upstream, &QTcpSocket::disconnectFromHost);
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        upstream->connectToHost(daemon_.host, daemon_.port);
    }
}

double rotctldAzimuth(const gridmark::Endpoint &at)
{
    constexpr double Unknown = std::numeric_limits<double>::quiet_NaN();
    QTcpSocket socket;
    socket.connectToHost(at.host, at.port);
    if (!socket.waitForConnected(EndTimeoutMs))
        return Unknown;
    socket.write("+\\get_pos\n");
    QByteArray reply;
    const QDeadlineTimer deadline(EndTimeoutMs);
    while (!reply.contains("RPRT") || !reply.endsWith('\n')) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return Unknown;
        reply += socket.readAll();
    }
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Azimuth: (\\S+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(reply));
    bool ok = false;
    const double azimuth = match.captured(1).toDouble(&ok);
    return ok ? azimuth : Unknown;
}

BrokenDaemon::BrokenDaemon()
{
    if (!server_.listen(QHostAddress(QHostAddress::LocalHost), 0))
        qFatal("the broken daemon cannot listen: %s", qPrintable(server_.errorString()));
    connect(&server_, &QTcpServer::newConnection, this, &BrokenDaemon::onConnection);
}

gridmark::Endpoint BrokenDaemon::endpoint() const
{
    return {QStringLiteral("127.0.0.1"), server_.serverPort()};
}

void BrokenDaemon::onConnection()
{
    while (QTcpSocket *socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        if (closeAtOnce) {
            socket->disconnectFromHost();
            continue;
        }
        socket->write(greeting);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
    }
}

void BrokenDaemon::onReadyRead(QTcpSocket *socket)
{
    pending_ += socket->readAll();
    for (qsizetype end = pending_.indexOf('\n'); end >= 0; end = pending_.indexOf('\n')) {
        received.push_back(pending_.left(end));
        pending_.remove(0, end + 1);
        if (replies.empty())
            continue;
        const QByteArray reply = replies.front();
        replies.pop_front();
        socket->write(reply);
    }
}
