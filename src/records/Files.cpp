/*
 * Wraps the POSIX calls the store makes on plain files: existence by lstat, making folders, a
 * rename that refuses an existing target, picking a free name for a damaged file, a timed
 * exclusive flock, an all-or-nothing write and a size-bounded read. Each int-returning step
 * answers 0 or the errno of the step that failed, so callers can test for values such as ENOENT or
 * EEXIST. asideName builds on exists and on utcStamp from Locations.
 */
#include "records/Files.h"

#include "records/Locations.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace gloam::records::files {

bool exists(const std::string& path)
{
    struct stat info {};
    // lstat rather than stat, so a dangling link still counts as taken.
    return lstat(path.c_str(), &info) == 0;
}

int makeFolders(const std::string& folder)
{
    // Starting past index 0 skips the leading slash; each find gives the next prefix, so "/a/b"
    // makes "/a" and then "/a/b", the npos pass taking the whole string and ending the loop.
    for (std::size_t slash = 1; slash != std::string::npos;) {
        slash = folder.find('/', slash + 1);
        const std::string part = folder.substr(0, slash);
        if (part.empty() || part == "/")
            continue;
        // EEXIST passes, so levels already there are fine; whether the last one is a folder is
        // checked below.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0)
        return errno;
    // A final name that exists but is not a folder gives ENOTDIR.
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int renameNew(const std::string& from, const std::string& to)
{
    if (exists(to))
        return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string asideName(const std::string& path, std::int64_t time)
{
    std::string target = path + ".damaged-" + utcStamp(time);
    // Tries suffixes -2 to -999; if every one is taken, the -999 name is returned as it stands.
    for (int n = 2; exists(target) && n < 1000; ++n)
        target = path + ".damaged-" + utcStamp(time) + "-" + std::to_string(n);
    return target;
}

bool lockWithin(int fd, int milliseconds)
{
    constexpr int StepMs = 20;
    // A negative fd returns false without trying. Polls every 20 ms, so a 10000 ms wait makes 501
    // tries, at waited 0, 20, …, 10000.
    for (int waited = 0; fd >= 0; waited += StepMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        // Any error other than EWOULDBLOCK fails at once instead of waiting.
        if (errno != EWOULDBLOCK || waited >= milliseconds)
            return false;
        ::usleep(StepMs * 1000);
    }
    return false;
}

int writeWhole(const std::string& path, const std::string& bytes)
{
    std::string temporary = path + ".new-XXXXXX";
    // mkstemp fills in the XXXXXX in place, hence data(); the file sits beside path, so the rename
    // stays within one file system.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return errno;
    int error = 0;
    // Loops over short writes and retries on EINTR.
    for (std::size_t done = 0; done < bytes.size() && error == 0;) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    // fsync before the rename, so the name never points at bytes not yet on the disk.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    // On any failure the temporary is removed and path keeps its old content.
    if (error != 0)
        ::unlink(temporary.c_str());
    return error;
}

int readWhole(const std::string& path, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    // O_NOFOLLOW refuses a symbolic link at path.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    struct stat info {};
    int error = 0;
    if (fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EISDIR;
    else if (static_cast<std::size_t>(info.st_size) > limit)
        error = EFBIG;
    char buffer[8192];
    while (error == 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = errno;
        // n == 0 is end of file; a read error has already set error.
        if (n <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked again while reading, for a file that grew after fstat.
        if (bytes.size() > limit)
            error = EFBIG;
    }
    ::close(fd);
    // On an error, bytes may hold part of the file.
    return error;
}

} // namespace gloam::records::files
