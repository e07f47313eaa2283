// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QTest>
#include <QtGlobal>

// Qt sends accessibility events only while a screen reader listens, which
// takes a desktop's accessibility bus: the test's X session provides one and
// sets GRIDMARK_SCREEN_READER; elsewhere the event tests are skipped.
inline bool screenReaderSession() { return qEnvironmentVariableIsSet("GRIDMARK_SCREEN_READER"); }

// A macro, as QSKIP and QTRY_VERIFY must return from the test function itself.
#define waitForScreenReader()                                                        \
    do {                                                                             \
        if (!screenReaderSession())                                                  \
            QSKIP("no accessibility bus; run through x_session.sh --screen-reader");   \
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);                    \
    } while (false)
