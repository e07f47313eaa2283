// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

// gpsd's JSON protocol, the little of it needed for one position: reports
// are JSON objects, one a line, each with a "class". Pure functions and a
// line reader, bytes in, typed reports out.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace gridmark::gpsd {

// Asks for every report as JSON.
inline constexpr QByteArrayView WatchRequest = "?WATCH={\"enable\":true,\"json\":true}\n";

// The protocol generation whose reports these functions read.
inline constexpr int ProtocolMajor = 3;

// gpsd's own limit is 10240 bytes a line; a longer line is not from gpsd.
inline constexpr qsizetype MaxLineBytes = 16 * 1024;

// A position in signed decimal degrees (south and west negative) and the
// kind of fix it came from: 2 for 2-D, 3 for 3-D.
struct Fix {
    double latitude = 0;
    double longitude = 0;
    int mode = 0;

    friend bool operator==(const Fix &, const Fix &) = default;
};

struct Report {
    enum class Kind {
        Ignored,      // a blank line or a class that tells nothing about the position
        Version,      // the greeting: `protocolMajor` is set
        NoFix,        // a position report without a 2-D or 3-D fix
        Fix,          // a position report with one: `fix` is set
        Sky,          // the satellites: `seen` and `used` are set
        DaemonError,  // gpsd's ERROR report: `text` is its message, cleaned for display
        Malformed,    // `text` says what is wrong, in words for the user
    };
    Kind kind = Kind::Ignored;
    Fix fix;
    int protocolMajor = 0;
    int seen = 0;   // satellites in view
    int used = 0;   // of them, those the fix uses
    QString text;

    friend bool operator==(const Report &, const Report &) = default;
};

// Reads one line, without or with its line end.
Report ParseLine(QByteArrayView line);

// Cuts gpsd's output into lines however the bytes arrive, and reads each.
class LineReader {
public:
    // The reports of every line `bytes` completes, in order. Once a line
    // has run past MaxLineBytes without ending, one Malformed report comes
    // back and every later call returns nothing.
    std::vector<Report> feed(QByteArrayView bytes);

private:
    QByteArray pending_;
    bool overrun_ = false;
};

} // namespace gridmark::gpsd
