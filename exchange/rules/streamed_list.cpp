// Streaming a list from a disk file or an archive entry into the expat reader.
#include "exchange/rules/streamed_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <system_error>

#include "exchange/readers/file_kinds.h"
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
std::string StreamDiskFile(const std::string& path, bool regularOnly, AppleHealthStream& stream,
                           const WorkMeter& meter) {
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
    // A regular file holds what it is read to: its bytes allow as much as any file's. What
    // a pipe or a device gives (a path the user named) has no end of its own, and spends
    // the budget as if it were unpacked.
    const bool regular = failure.empty() && S_ISREG(status.st_mode);
    while (failure.empty()) {
        if (meter.Stopped()) {
            failure = IMPORT_CANCELLED;
            break;
        }
        const ssize_t made = read(fd, chunk.data(), CHUNK);
        if (made < 0 && errno == EINTR) continue;
        if (made < 0) failure = SystemFailure("cannot be read", errno);
        if (made <= 0) break;
        if (regular && meter.budget) {
            meter.budget->Allow(static_cast<std::uint64_t>(made));
        } else if (!regular && !meter.Streamed(static_cast<std::size_t>(made))) {
            failure = UNPACK_BUDGET_SPENT;
            break;
        }
        if (!stream.Feed({chunk.data(), static_cast<std::size_t>(made)})) break;
    }
    close(fd);
    return failure;
}

}  // namespace

SourceRuns ReadStreamedList(const SourceFile& file, const WorkMeter& meter) {
    return GatherSourceRuns(
        [&](SourceVisitor& visitor) {
            visitor.BeginFile(file.name);
            Result<> read;
            try {
                AppleHealthStream stream(
                    [&](const Activity& activity) { return visitor.TakeActivity(activity); });
                std::string failure = file.failure;
                if (failure.empty() && file.archive)
                    failure = file.archive->Stream(
                        file.archive->Entries().at(file.entry),
                        [&](std::string_view piece) { return stream.Feed(piece); }, meter);
                else if (failure.empty())
                    failure = StreamDiskFile(file.path, !file.named, stream, meter);
                read = failure.empty() ? stream.Finish() : Result<>(FailureOfReason(failure));
            } catch (const std::bad_alloc&) {
                read = Failure{FailureKind::TooLarge, "too large"};
            }
            visitor.EndFile(read);
        },
        meter);
}
