// Streaming a list from a disk file or an archive entry into the expat reader.
#include "exchange/rules/streamed_list.h"

#include <unistd.h>

#include <cerrno>
#include <new>

#include "exchange/readers/disk_file.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/readers/reader_table.h"
#include "exchange/readers/source.h"
#include "exchange/readers/zip_archive.h"
#include "exchange/rules/source_runs.h"

namespace {

// Feeds the file at path to stream: done when it was read to its end or the stream wanted
// no more, otherwise why not.
Result<> StreamDiskFile(const std::string& path, bool regularOnly, ListStream& stream,
                        const WorkMeter& meter) {
    const DiskFile file = TRY(OpenDiskFile(path, regularOnly));
    static constexpr std::size_t CHUNK = 1 << 20;
    std::string chunk(CHUNK, '\0');
    // A regular file holds what it is read to: its bytes allow as much as any file's. What
    // a pipe or a device gives (a path the user named) has no end of its own, and spends
    // the budget as if it were unpacked.
    const bool regular = file.IsRegular();
    for (;;) {
        if (meter.Stopped()) return ImportCancelled();
        const ssize_t made = file.Read(chunk.data(), CHUNK);
        if (made < 0) return SystemFailure("cannot be read", errno);
        if (made == 0) break;
        if (regular && meter.budget)
            meter.budget->Allow(static_cast<std::uint64_t>(made));
        else if (!regular && !meter.Streamed(static_cast<std::size_t>(made)))
            return UnpackBudgetSpent();
        if (!stream.Feed({chunk.data(), static_cast<std::size_t>(made)})) break;
    }
    return {};
}

}  // namespace

SourceRuns ReadStreamedList(const SourceFile& file, const FileReader& reader, const WorkMeter& meter) {
    return GatherSourceRuns(
        [&](SourceVisitor& visitor) {
            visitor.BeginFile(file.name);
            Result<> read;
            try {
                const std::unique_ptr<ListStream> stream =
                    reader.stream([&](const Activity& activity) { return visitor.TakeActivity(activity); });
                if (file.failure)
                    read = *file.failure;
                else if (file.archive)
                    read = file.archive->Stream(
                        file.archive->Entries().at(file.entry),
                        [&](std::string_view piece) { return stream->Feed(piece); }, meter);
                else
                    read = StreamDiskFile(file.path, !file.named, *stream, meter);
                if (read) read = stream->Finish();
            } catch (const std::bad_alloc&) {
                read = Failure{FailureKind::TooLarge, "too large"};
            }
            visitor.EndFile(read);
        },
        meter);
}

SourceRuns ReadStreamedList(const SourceFile& file, const WorkMeter& meter) {
    if (const FileReader* reader = StreamingReader(file.name)) return ReadStreamedList(file, *reader, meter);
    SourceRuns runs;
    runs.read = NotAFormat();
    return runs;
}
