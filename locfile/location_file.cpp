// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#include "locfile/location_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gridmark {
namespace {

// Bytes taken from the file per read; the readers keep only their fields.
constexpr std::size_t ReadChunk = 16 * 1024;

// A name the system would take for another: empty, or cut short at a NUL.
bool usablePath(const QString &path) { return !path.isEmpty() && !path.contains(QChar(0)); }

bool isFolder(const QByteArray &name)
{
    struct stat info {};
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

QByteArray folderOf(const QByteArray &name)
{
    return QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
}

// The reason a system call on `name` failed with `err`, as the user reads it.
FailureKind kindOfError(int err, const QByteArray &name, FileAction action)
{
    switch (err) {
    case ENOENT:
        // No such entry: the folder is missing, or it cannot hold the file.
        if (!isFolder(folderOf(name)))
            return FailureKind::PathNotFound;
        return action == FileAction::Read ? FailureKind::FileNotFound : FailureKind::CannotCreate;
    case ENOTDIR: return FailureKind::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return FailureKind::AccessDenied;
    case EROFS: return FailureKind::ReadOnlyFileSystem;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
    case ELOOP: return FailureKind::BadFileName;
    case ENOSPC:
    case EDQUOT: return FailureKind::DiskFull;
    case ENXIO:
    case ENODEV: return FailureKind::NotRegularFile;
    default: return action == FileAction::Read ? FailureKind::ReadFailed : FailureKind::WriteFailed;
    }
}

// What a save may not replace, from the target's own kind.
std::optional<FailureKind> targetKindFailure(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return FailureKind::AccessDenied;
    if (!S_ISREG(info.st_mode))
        return FailureKind::NotRegularFile;
    return std::nullopt;
}

// A write or commit failure.
FailureKind writeFailureKind(const QFileDevice &file, int err)
{
    if (file.error() == QFileDevice::ResourceError)
        return FailureKind::DiskFull;
    return kindOfError(err, QFile::encodeName(file.fileName()), FileAction::Write);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Streams the file through `reader` until it has its fields. Only a regular
// file is read: the open does not wait for a pipe's writer, and a pipe,
// socket or device is refused before a byte is read.
std::optional<FailureKind> readInto(const QString &path, FieldReader &reader)
{
    if (!usablePath(path))
        return FailureKind::BadFileName;
    const QByteArray name = QFile::encodeName(path);
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return kindOfError(errno, name, FileAction::Read);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return kindOfError(errno, name, FileAction::Read);
    if (const std::optional<FailureKind> refused = targetKindFailure(info))
        return refused;

    std::array<char, ReadChunk> chunk{};
    while (!reader.done()) {
        const ssize_t n = ::read(file.get(), chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return kindOfError(errno, name, FileAction::Read);
        if (n == 0)
            break;
        reader.feed({chunk.data(), static_cast<std::size_t>(n)});
    }
    reader.finish();
    return std::nullopt;
}

// True when the file at `name` can be written but its folder takes no new
// file, so that a save can only write it in place.
bool onlyWritableInPlace(const QByteArray &name)
{
    // The new file would go beside the link's target, where QSaveFile puts it.
    std::array<char, PATH_MAX> resolved{};
    if (!::realpath(name.constData(), resolved.data()))
        return false;
    const QByteArray folder = folderOf(QByteArray(resolved.data()));
    return ::access(folder.constData(), W_OK) != 0 && errno == EACCES;
}

} // namespace

QString StartupFilePath(const QString &folder) { return QDir(folder).filePath(QStringLiteral("init.loc")); }

QString StartupFileToRead(const QString &userDir, const QString &programDir)
{
    const QString own = StartupFilePath(userDir);
    // A link that leads nowhere counts as no file: the default is then read.
    return QFileInfo::exists(own) ? own : StartupFilePath(programDir);
}

StartupValues ReadForStartup(const QString &path)
{
    FieldReader reader = StartupFieldReader();
    // Silent: a file that cannot be read, or is no regular file, is read as
    // one with no fields.
    if (readInto(path, reader))
        return StartupValuesFrom(StartupSlots{});
    return StartupValuesFrom(StartupSlotsFrom(reader.fields()));
}

LoadedFile ReadForLoad(const QString &path)
{
    FieldReader reader = ReportingFieldReader();
    if (const std::optional<FailureKind> kind = readInto(path, reader)) {
        LoadedFile failed;
        failed.fileFailure = Failure{*kind, FileAction::Read, path.toStdString(), -1, {}};
        return failed;
    }
    return LoadedFileFrom(ReportingSlotsFrom(reader.fields()), path.toStdString());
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
    return file ? writeFailureKind(*file, err) : FailureKind::WriteFailed;
}

std::optional<Failure> SaveLocationFile(const QString &path, const LocationRecord &record,
                                        const SaveFileFactory &makeFile)
{
    bool inPlace = false;
    const auto failure = [&](FailureKind kind) {
        return Failure{kind, FileAction::Write, path.toStdString(), -1, {}, inPlace};
    };
    if (!usablePath(path))
        return failure(FailureKind::BadFileName);

    // What is there already: only a regular file is replaced, and one that
    // may not be written is left alone. A link is followed to what it names.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        if (const std::optional<FailureKind> refused = targetKindFailure(info))
            return failure(*refused);
        if (::access(name.constData(), W_OK) != 0)
            return failure(kindOfError(errno, name, FileAction::Write));
        inPlace = onlyWritableInPlace(name);
    } else if (errno != ENOENT) {
        return failure(kindOfError(errno, name, FileAction::Write));
    }

    const std::unique_ptr<QSaveFile> file = makeFile ? makeFile(path) : std::make_unique<QSaveFile>(path);
    // Only where a new file cannot be made: the old bytes are then gone
    // before the new ones are all written.
    file->setDirectWriteFallback(inPlace);
    errno = 0;
    // Unbuffered, so that a full disk shows at the write and not only at commit.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int err = errno;
        // Nothing was opened, so nothing was cut short.
        inPlace = false;
        return failure(kindOfError(err, name, FileAction::Write));
    }
    if (const std::optional<FailureKind> kind = WriteLocationRecord(*file, record)) {
        // A new file is removed with `file` and the old one was never
        // touched; written in place, the file keeps what got there.
        file->cancelWriting();
        return failure(*kind);
    }
    errno = 0;
    if (!file->commit())
        return failure(writeFailureKind(*file, errno));
    return std::nullopt;
}

QString FailureText(const Failure &failure) { return QString::fromStdString(Describe(failure)); }

} // namespace gridmark
