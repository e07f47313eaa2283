// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QSaveFile>
#include <QString>

#include <algorithm>

// A save file on a disk that has room for `room` more bytes.
class FillingSaveFile : public QSaveFile {
public:
    FillingSaveFile(const QString &path, qint64 room) : QSaveFile(path), m_room(room) {}

protected:
    qint64 writeData(const char *data, qint64 len) override
    {
        const qint64 n = std::min(len, m_room);
        if (n == 0)
            return 0;
        m_room -= n;
        return QSaveFile::writeData(data, n);
    }

private:
    qint64 m_room;
};
