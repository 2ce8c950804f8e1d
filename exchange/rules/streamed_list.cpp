// Streaming a list from a disk file or an archive entry into the expat reader.
#include "exchange/rules/streamed_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "exchange/readers/source.h"
#include "exchange/readers/zip_archive.h"
#include "exchange/rules/source_runs.h"
#include "exchange/services/apple_health.h"

namespace {

std::string SystemFailure(const char* what, int error) {
    return std::string(what) + ": " + std::system_category().message(error);
}

// Feeds the file at path to stream: empty when it was read to its end or the stream
// wanted no more, otherwise why not.
std::string StreamDiskFile(const std::string& path, bool regularOnly, AppleHealthStream& stream) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0));
    if (fd < 0) return SystemFailure("cannot be opened", errno);
    struct stat status;
    std::string failure;
    if (fstat(fd, &status) != 0)
        failure = SystemFailure("cannot be read", errno);
    else if (S_ISDIR(status.st_mode))
        failure = "a folder";
    else if (regularOnly && !S_ISREG(status.st_mode))
        failure = "not a regular file";
    if (failure.empty() && regularOnly) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    static constexpr std::size_t CHUNK = 1 << 20;
    std::string chunk;
    if (failure.empty()) chunk.resize(CHUNK);
    while (failure.empty()) {
        const ssize_t made = read(fd, chunk.data(), CHUNK);
        if (made < 0 && errno == EINTR) continue;
        if (made < 0) failure = SystemFailure("cannot be read", errno);
        if (made <= 0 || !stream.Feed({chunk.data(), static_cast<std::size_t>(made)})) break;
    }
    close(fd);
    return failure;
}

}  // namespace

SourceRuns ReadStreamedList(const SourceFile& file) {
    return GatherSourceRuns([&](SourceVisitor& visitor) {
        visitor.BeginFile(file.name);
        Result<> read;
        try {
            AppleHealthStream stream(
                [&](const Activity& activity) { return visitor.TakeActivity(activity); });
            std::string failure = file.failure;
            if (failure.empty() && file.archive)
                failure = file.archive->Stream(file.archive->Entries().at(file.entry),
                                               [&](std::string_view piece) { return stream.Feed(piece); });
            else if (failure.empty())
                failure = StreamDiskFile(file.path, !file.named, stream);
            read = failure.empty() ? stream.Finish() : Result<>(Failure{failure});
        } catch (const std::bad_alloc&) {
            read = Failure{"too large"};
        }
        visitor.EndFile(read);
    });
}
