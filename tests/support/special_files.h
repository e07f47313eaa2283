// SPDX-FileCopyrightText: The Gridmark Locator developers
// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

// Files that are not regular files, made where a test wants them. Each
// returns false when the system does not let this user make one.

inline bool makeNamedPipe(const std::string &path) { return ::mkfifo(path.c_str(), 0600) == 0; }

// A device node that reads as empty and swallows writes, like /dev/null.
inline bool makeNullDevice(const std::string &path)
{
    return ::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// A socket's name in the file system; it stays after the socket is closed.
inline bool makeSocketFile(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// The kind of what stands at `path` (S_IFREG, S_IFIFO, ...), without
// following a link; 0 when nothing does.
inline unsigned fileKind(const std::string &path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

// Frees code that waits on a named pipe for a writer: unless finish() comes
// first, after a long wait it opens the pipe for writing, which only meets a
// reader that is waiting, and closes it again. A test that waits on a pipe
// then fails on rescued() instead of hanging; the wait only keeps a broken
// build from hanging and measures nothing.
class PipeRescue {
public:
    explicit PipeRescue(std::string path)
        : path_(std::move(path))
        , thread_([this] { watch(); })
    {
    }
    ~PipeRescue() { finish(); }
    PipeRescue(const PipeRescue &) = delete;
    PipeRescue &operator=(const PipeRescue &) = delete;

    // Call once the code under test has returned; true when it had to be freed.
    bool finish()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        return rescued_;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; }))
            return;
        lock.unlock();
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            rescued_ = true;
            ::close(fd);
        }
    }

    std::string path_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool rescued_ = false;
    std::thread thread_;
};
