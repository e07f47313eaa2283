// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

// The real daemons the station tests talk to, and a broken stand-in for the
// failures a real daemon cannot be made to show.

#include "station/endpoint.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <vector>

class QTcpSocket;

// A daemon a test runs on a free port of its own, in a process group of its
// own that is ended by its process id: TERM, then KILL, when the object goes.
class TestDaemon {
public:
    // Starts `program` with `arguments`, each "%PORT%" in them replaced by
    // a free port, and waits until the port takes connections. Tries other
    // ports when the daemon ends before it listens (another program took
    // the port meanwhile). Null, with the reason in `why`, when it never
    // comes up.
    static std::unique_ptr<TestDaemon> start(const QString &program, const QStringList &arguments, QString *why);

    ~TestDaemon();
    TestDaemon(const TestDaemon &) = delete;
    TestDaemon &operator=(const TestDaemon &) = delete;

    quint16 port() const { return port_; }
    qint64 pid() const { return process_.processId(); }
    // The loopback address and the port, for a client.
    gridmark::Endpoint endpoint() const;
    // Kills the whole group at once, as a crash would, and waits for it.
    void kill();
    // What the daemon wrote to its output and error streams.
    QString output() const;

private:
    TestDaemon() = default;
    bool launch(const QString &program, const QStringList &arguments, quint16 port, QString *why);

    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

// The installed program: on the PATH, or in /usr/sbin where Debian puts
// gpsd. Empty when it is not installed.
QString findDaemonProgram(const QString &name);

// A port nothing listens on just now, on every address of this machine.
quint16 freePort();

// rotctld with Hamlib's dummy rotator (`-m 1`), plus `arguments`.
std::unique_ptr<TestDaemon> startRotctld(const QStringList &arguments, QString *why);
// gpsd, through gpsfake, replaying the NMEA log at `logPath` again and
// again, a sentence every `secondsEach` (a tenth of a second): a log of
// many seconds of a receiver's time passes in a moment of the test's.
std::unique_ptr<TestDaemon> startGpsfake(const QString &logPath, QString *why, double secondsEach = 0.1);

// Why a test that needs startRotctld() or startGpsfake() is skipped here,
// naming the Debian packages to install; empty when the programs are there.
QString rotctldMissing();
QString gpsfakeMissing();

// One NMEA sentence: "$", the body, "*", the checksum of the body (the
// exclusive or of its bytes, two upper-case hexadecimal digits), CR LF.
QByteArray nmeaSentence(QByteArrayView body);

// Five seconds of a receiver's output, RMC and GGA, at one place given as
// NMEA writes it ("5212.0900,N,00007.4933,E"); with `fix` false, the same
// sentences without a fix and without a place.
QByteArray nmeaLog(const char *position, bool fix);

// A receiver's output, a second at a time, RMC, GGA, GSA and GSV: the
// first `noFixSeconds` with `satellites` in view and no fix, then
// `fixSeconds` with a 3-D fix at `position` that uses all of them.
QByteArray nmeaSkyLog(const char *position, int noFixSeconds, int fixSeconds, int satellites);

// Asks a rotctld where its rotator points, over a connection of the test's
// own; NaN when it does not say.
double rotctldAzimuth(const gridmark::Endpoint &at);
double rotctldElevation(const gridmark::Endpoint &at);
// Points the rotator at `azimuth` and `elevation` over a connection of the
// test's own, as rotctl would; false when the daemon does not accept it.
bool rotctldSetPosition(const gridmark::Endpoint &at, double azimuth, double elevation);

// Stands between a client and a daemon, passing every byte on both ways and
// keeping the lines the client sent, so a test can count the commands.
class RecordingProxy : public QObject {
public:
    explicit RecordingProxy(const gridmark::Endpoint &daemon);

    gridmark::Endpoint endpoint() const;
    // The lines sent so far that start with `command`.
    int count(QByteArrayView command) const;
    std::vector<QByteArray> sent;

private:
    void onConnection();

    gridmark::Endpoint daemon_;
    QTcpServer server_;
    QByteArray pending_;
};

// A server that speaks no protocol: it answers each line it receives with
// the next scripted reply (an empty one is silence), can greet or close at
// once, and records what it was sent.
class BrokenDaemon : public QObject {
public:
    BrokenDaemon();

    gridmark::Endpoint endpoint() const;

    QByteArray greeting;              // sent as soon as a client connects
    std::deque<QByteArray> replies;   // one a line; none left is silence
    bool closeAtOnce = false;         // drop every connection as it comes
    std::vector<QByteArray> received; // the lines, without their ends

private:
    void onConnection();
    void onReadyRead(QTcpSocket *socket);

    QTcpServer server_;
    QByteArray pending_;
};
