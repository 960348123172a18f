// Whole-file reads and writes through POSIX calls, so every failure has its own reason.
//
// Reads take regular files only: the file is opened without blocking (a FIFO with no writer would
// otherwise wait for ever), examined, and refused unless it is a regular file within the size limit,
// which the read loop enforces again for files that grow or report no size.
//
// The atomic write: open "<path>.tmp" fresh (a stale one is unlinked first), write everything, fsync,
// close, rename over the target, then fsync the directory so the rename itself survives a power cut.
// Any failure before the rename removes the temporary file and leaves the target as it was.
//
// Files kept aside get a free name with the time in it; the name is chosen just before the rename, which
// is safe for the single process that owns the data directory.
#include "engine/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

std::string Reason(const char* what, const std::string& path, int err) {
    return std::string(what) + " " + path + ": " + std::strerror(err);
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

void SyncDirectoryOf(const std::string& path) {
    int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

std::string AtomicTempPath(const std::string& path) { return path + ".tmp"; }

FileReadResult ReadWholeFile(const std::string& path, size_t maxBytes) {
    FileReadResult result;
    auto fail = [&](std::string why, int err) {
        result.status = ReadStatus::Failed;
        result.error = std::move(why);
        result.errorNumber = err;
        result.contents.clear();
        return result;
    };
    // Non-blocking, so that opening a FIFO with no writer returns at once instead of waiting for one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            result.status = ReadStatus::NotFound;
            return result;
        }
        return fail(Reason("cannot open", path, errno), errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(Reason("cannot examine", path, err), err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(path + " is " + KindOf(st.st_mode) + ", not a regular file", 0);
    }
    auto tooLarge = [&] {
        return fail(path + " is larger than " + std::to_string(maxBytes) + " bytes", 0);
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    result.contents.reserve(static_cast<size_t>(st.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return fail(Reason("cannot read", path, err), err);
        }
        result.contents.append(buffer, static_cast<size_t>(n));
        if (result.contents.size() > maxBytes) {  // a file that grows while read, or reports no size
            ::close(fd);
            return tooLarge();
        }
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string* error) {
    const std::string temp = AtomicTempPath(path);
    auto fail = [&](const char* what, const std::string& which, int err) {
        if (error) *error = Reason(what, which, err);
        return false;
    };

    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) return fail("cannot remove the stale", temp, errno);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create", temp, errno);
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail("cannot write", temp, err);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail("cannot write", temp, err);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail("cannot replace", path, err);
    }
    // Make the rename durable; the new contents are in place whatever this reports.
    SyncDirectoryOf(path);
    return true;
}

std::string FreeAsidePath(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".unreadable-" + stamp;
    std::string candidate = base;
    for (int n = 2; Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool KeepCopyAside(const std::string& path, std::string_view contents, std::string* keptAs, std::string* error) {
    const std::string temp = path + ".unreadable.tmp";
    auto fail = [&](const char* what, const std::string& which, int err) {
        if (error) *error = Reason(what, which, err);
        ::unlink(temp.c_str());
        return false;
    };
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        if (error) *error = Reason("cannot remove the stale", temp, errno);
        return false;
    }
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = Reason("cannot create", temp, errno);
        return false;
    }
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return fail("cannot write", temp, err);
    }
    if (::close(fd) != 0) return fail("cannot write", temp, errno);
    const std::string aside = FreeAsidePath(path);
    if (::rename(temp.c_str(), aside.c_str()) != 0) return fail("cannot create", aside, errno);
    SyncDirectoryOf(path);
    if (keptAs) *keptAs = aside;
    return true;
}

bool MoveAside(const std::string& path, std::string* keptAs, std::string* error) {
    const std::string aside = FreeAsidePath(path);
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        if (error) *error = Reason("cannot rename", path, errno);
        return false;
    }
    SyncDirectoryOf(path);
    if (keptAs) *keptAs = aside;
    return true;
}

}  // namespace engine
