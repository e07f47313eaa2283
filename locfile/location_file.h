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

// Reading stops here; eight fields of a real location file take a few dozen
// bytes, and fields beyond the limit count as missing.
inline constexpr qint64 MaxLocationFileBytes = 64 * 1024;

// init.loc in the program's directory: read at start-up, written by Save + Exit.
QString StartupFilePath(const QString &programDir);

// Start-up: never fails; a file that cannot be read gives every slot 0.
StartupValues ReadForStartup(const QString &path);

// Load: see LoadedFile for what to apply and which failures to show.
LoadedFile ReadForLoad(const QString &path);

// Makes the file a save writes through; tests hand in one that fails.
using SaveFileFactory = std::function<std::unique_ptr<QSaveFile>(const QString &path)>;

// Save and Save + Exit: writes the record to a new file beside `path` and
// puts it in place only when every byte went out, so on any failure an old
// file at `path` keeps its content. Returns the one failure, if any.
std::optional<Failure> SaveLocationFile(const QString &path, const LocationRecord &record,
                                        const SaveFileFactory &makeFile = {});

// Writes the record's bytes to an open device; the failure kind on a short
// or failed write.
std::optional<FailureKind> WriteLocationRecord(QIODevice &device, const LocationRecord &record);

// Describe() as the message box takes it.
QString FailureText(const Failure &failure);

} // namespace gridmark
