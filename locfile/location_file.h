// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include "locfile/failure.h"
#include "locfile/location_format.h"
#include "locfile/location_record.h"

#include <QSaveFile>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace gridmark {

// init.loc in `folder`: the user's own, which Save + Exit writes, or the
// default shipped in the program's directory.
QString StartupFilePath(const QString &folder);

// The start position to read: the user's init.loc when there is one (of
// whatever kind; the reader decides what it gives), otherwise the default
// in the program's directory, which is only ever read.
QString StartupFileToRead(const QString &userDir, const QString &programDir);

// Both readers take the file as a stream, in memory that does not grow with
// its size, and stop after the eighth field. Only a regular file (or a link
// to one) is read; a named pipe, socket or device is refused without waiting
// for it.

// Start-up: never fails; a file that cannot be read gives every slot 0.
StartupValues ReadForStartup(const QString &path);

// Load: see LoadedFile for what to apply and which failures to show.
LoadedFile ReadForLoad(const QString &path);

// Makes the file a save writes through; tests hand in one that fails.
using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString &path)>;

// Save and Save + Exit: writes the record to a new file beside `path` and
// puts it in place only when every byte went out, so on any failure an old
// file at `path` keeps its content. A target that is there and is no regular
// file is never replaced. An existing file that may be written in a folder
// that takes no new file is written in place, without that protection.
// Returns the one failure, if any; the reason comes from the call that failed.
std::optional<Failure> SaveLocationFile(const QString &path, const LocationRecord &record,
                                        const SaveFileFactory &makeFile = {});

// Writes the record's bytes to an open device; the failure kind on a short
// or failed write.
std::optional<FailureKind> WriteLocationRecord(QIODevice &device, const LocationRecord &record);

// Describe() as the message box takes it.
QString FailureText(const Failure &failure);

} // namespace gridmark
