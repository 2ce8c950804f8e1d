// Opening a file on disk to read it, as the walk and the stream of a large list both do.
//
// Found in a folder or an archive's folder, only a regular file is read, and opening it must
// not wait for a pipe's writer; a path the user named is read whatever it is (a pipe, a
// device), as a shell would. A folder is never read as a file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>

#include "values/result.h"

// A failure the system reports, in the words of its error number: "cannot be read: Permission
// denied".
Failure SystemFailure(const char* what, int error);

// A file open for reading; closed when it goes.
class DiskFile {
public:
    DiskFile(DiskFile&& other) noexcept : fd_(other.fd_), status_(other.status_) { other.fd_ = -1; }
    DiskFile& operator=(DiskFile&&) = delete;
    ~DiskFile();

    int Descriptor() const { return fd_; }
    // What fstat said of it when it was opened.
    const struct stat& Status() const { return status_; }
    bool IsRegular() const { return S_ISREG(status_.st_mode); }
    // Reads up to size bytes as read(2) does, but for a call a signal cut short, which it
    // makes again: the bytes read, 0 at the end, -1 with errno set.
    ssize_t Read(void* into, std::size_t size) const;

private:
    friend Result<DiskFile> OpenDiskFile(const std::string& path, bool regularOnly);
    DiskFile(int fd, const struct stat& status) : fd_(fd), status_(status) {}
    int fd_;
    struct stat status_;
};

// Opens path to read: regularOnly refuses anything but a regular file ("not a regular
// file") without waiting on it; a folder fails as "a folder". Reads wait for their bytes as a
// regular file's always do.
Result<DiskFile> OpenDiskFile(const std::string& path, bool regularOnly);
