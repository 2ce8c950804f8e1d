// Opening a file on disk to read it.
#include "exchange/readers/disk_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

Failure SystemFailure(const char* what, int error) {
    return Failure{FailureKind::System, std::string(what) + ": " + std::system_category().message(error)};
}

DiskFile::~DiskFile() {
    if (fd_ >= 0) close(fd_);
}

ssize_t DiskFile::Read(void* into, std::size_t size) const {
    bool waited = false;
    for (;;) {
        const ssize_t made = read(fd_, into, size);
        if (made >= 0) return made;
        if (errno == EINTR) continue;
        // A file system that heeds O_NONBLOCK in reading a regular file after all is waited
        // on from then on.
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && !waited) {
            waited = true;
            const int flags = fcntl(fd_, F_GETFL);
            if (flags >= 0 && fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK) == 0) continue;
            errno = EAGAIN;
        }
        return -1;
    }
}

Result<DiskFile> OpenDiskFile(const std::string& path, bool regularOnly) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) return SystemFailure("cannot be opened", errno);
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        close(fd);
        return SystemFailure("cannot be read", error);
    }
    DiskFile file(fd, status);
    if (S_ISDIR(status.st_mode)) return Failure{FailureKind::System, "a folder"};
    if (regularOnly && !S_ISREG(status.st_mode)) return Failure{FailureKind::System, "not a regular file"};
    // O_NONBLOCK is left set: the system does not heed it in reading a regular file, which
    // is all regularOnly opens, so clearing it would cost two calls a file for nothing (Read
    // clears it should a file system heed it after all).
    return file;
}
