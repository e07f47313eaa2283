#include "locfile/location_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace gridmark {
namespace {

// `err` is errno right after the failed open; Qt rejects folders and
// read-only targets itself, before any system call, so those are looked at.
FailureKind OpenFailureKind(const QString &path, int err, FileAction action)
{
    if (path.isEmpty())
        return FailureKind::BadFileName;
    const QFileInfo info(path);
    if (info.isDir())
        return FailureKind::AccessDenied;
    if (action == FileAction::Write && info.exists() && !info.isWritable())
        return FailureKind::AccessDenied;
    switch (err) {
    case ENOENT:
        return action == FileAction::Read && info.absoluteDir().exists() ? FailureKind::FileNotFound
                                                                          : FailureKind::PathNotFound;
    case ENOTDIR: return FailureKind::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FailureKind::AccessDenied;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return FailureKind::BadFileName;
    case ENOSPC:
    case EDQUOT: return FailureKind::DiskFull;
    default: break;
    }
    if (!info.absoluteDir().exists())
        return FailureKind::PathNotFound;
    if (action == FileAction::Read && !info.exists())
        return FailureKind::FileNotFound;
    return action == FileAction::Read ? FailureKind::ReadFailed : FailureKind::WriteFailed;
}

// A write or commit failure. The new file gets its name only at commit, so
// a name or folder problem can show there as well as at open.
FailureKind WriteFailureKind(const QIODevice &device, const QString &path, int err)
{
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    if ((file && file->error() == QFileDevice::ResourceError) || err == ENOSPC || err == EDQUOT)
        return FailureKind::DiskFull;
    return OpenFailureKind(path, err, FileAction::Write);
}

struct FileBytes {
    std::optional<Failure> failure;
    QByteArray bytes;
};

FileBytes ReadFileBytes(const QString &path)
{
    FileBytes result;
    QFile file(path);
    errno = 0;
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        const int err = errno;
        result.failure = Failure{OpenFailureKind(path, err, FileAction::Read), FileAction::Read, path.toStdString(), -1, {}};
        return result;
    }
    result.bytes = file.read(MaxLocationFileBytes);
    if (file.error() != QFileDevice::NoError)
        result.failure = Failure{FailureKind::ReadFailed, FileAction::Read, path.toStdString(), -1, {}};
    return result;
}

std::string_view View(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

QString StartupFilePath(const QString &programDir) { return QDir(programDir).filePath(QStringLiteral("init.loc")); }

StartupValues ReadForStartup(const QString &path)
{
    const FileBytes file = ReadFileBytes(path);
    // Silent: an unreadable file is read as one with no fields.
    return StartupValuesFrom(StartupSlotsFrom(file.failure ? std::string_view{} : View(file.bytes)));
}

LoadedFile ReadForLoad(const QString &path)
{
    const FileBytes file = ReadFileBytes(path);
    if (file.failure) {
        LoadedFile failed;
        failed.fileFailure = file.failure;
        return failed;
    }
    return LoadedFileFrom(ReportingSlotsFrom(View(file.bytes)), path.toStdString());
}

std::optional<FailureKind> WriteLocationRecord(QIODevice &device, const LocationRecord &record)
{
    const std::string bytes = LocationFileBytes(record);
    errno = 0;
    const qint64 written = device.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (written == static_cast<qint64>(bytes.size()))
        return std::nullopt;
    const int err = errno;
    // A device that takes only part of the bytes without an error has run out of room.
    if (written >= 0)
        return FailureKind::DiskFull;
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    return file ? WriteFailureKind(device, file->fileName(), err) : FailureKind::WriteFailed;
}

std::optional<Failure> SaveLocationFile(const QString &path, const LocationRecord &record,
                                        const SaveFileFactory &makeFile)
{
    const std::unique_ptr<QSaveFile> file = makeFile ? makeFile(path) : std::make_unique<QSaveFile>(path);
    const auto failure = [&](FailureKind kind) {
        return Failure{kind, FileAction::Write, path.toStdString(), -1, {}};
    };

    errno = 0;
    // Unbuffered, so that a full disk shows at the write and not only at commit.
    if (path.isEmpty() || !file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int err = errno;
        return failure(OpenFailureKind(path, err, FileAction::Write));
    }
    if (const std::optional<FailureKind> kind = WriteLocationRecord(*file, record)) {
        // The new file is removed with `file`; the old one was never touched.
        file->cancelWriting();
        return failure(*kind);
    }
    errno = 0;
    if (!file->commit()) {
        const int err = errno;
        return failure(WriteFailureKind(*file, path, err));
    }
    return std::nullopt;
}

QString FailureText(const Failure &failure) { return QString::fromStdString(Describe(failure)); }

} // namespace gridmark
