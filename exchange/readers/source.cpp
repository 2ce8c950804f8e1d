// Recognising a source file and handing it to its reader.
#include "exchange/readers/source.h"

#include <new>
#include <optional>
#include <string>

#include "db/ascii.h"
#include "exchange/readers/gzip.h"
#include "exchange/readers/reader_table.h"

namespace {

// Reads one file's plain bytes (unpacked already) with the reader that claims them.
Result<> ReadPlain(std::string& bytes, std::string_view fileName, SourceVisitor& visitor,
                   const WorkMeter& meter) {
    if (bytes.size() > SOURCE_SIZE_LIMIT) return Failure{FailureKind::TooLarge, "too large"};
    // A parse holds about as much again as the bytes it reads.
    meter.Hold(bytes.size());
    return ReadClaimedFile(bytes, fileName, visitor);
}

// What the file held before it was packed is named by the name without ".gz".
std::string_view Unpacked(std::string_view fileName) {
    if (ascii::EndsWithIgnoringCase(fileName, ".gz")) fileName.remove_suffix(3);
    return fileName;
}

Result<> ReadFile(std::string& bytes, std::string_view fileName, SourceVisitor& visitor,
                  const WorkMeter& meter) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (!IsGzip(data, bytes.size())) return ReadPlain(bytes, fileName, visitor, meter);
    // What the gzip holds is looked at before it is kept: in its first bytes as unpacked
    // whole at once, which are those zlib gives for the head, or else in the head zlib
    // unpacks first.
    std::optional<std::string> whole = GunzipUncounted(data, bytes.size(), SOURCE_SIZE_LIMIT, meter);
    const std::string head =
        whole ? whole->substr(0, SNIFFED_BYTES + 1) : GunzipHead(data, bytes.size(), SNIFFED_BYTES + 1);
    if (head.size() > SNIFFED_BYTES)
        if (Result<> sniffed = SniffActivityFile(head, false, Unpacked(fileName)); !sniffed) return sniffed;
    Result<std::string> unpacked = GunzipKept(std::move(whole), data, bytes.size(), SOURCE_SIZE_LIMIT, meter);
    if (!unpacked) return std::move(unpacked).Error();
    // The packed bytes are not needed any more: their memory goes before the parse's comes.
    std::string().swap(bytes);
    return ReadPlain(*unpacked, Unpacked(fileName), visitor, meter);
}

}  // namespace

bool LooksLikeActivityFile(const std::uint8_t* head, std::size_t size, std::string_view fileName) {
    return IsGzip(head, size) || ClaimingReader({fileName, {reinterpret_cast<const char*>(head), size}});
}

Result<> SniffActivityFile(const std::string& head, bool complete, std::string_view fileName) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(head.data());
    // A whole file is read as it is: its reader says best what is wrong with it.
    if (complete) return {};
    if (IsGzip(data, head.size())) {
        const std::string inner = GunzipHead(data, head.size(), SNIFFED_BYTES + 1);
        // Too little of it to tell from: the unpacking will say.
        if (inner.size() <= SNIFFED_BYTES) return {};
        return SniffActivityFile(inner, false, Unpacked(fileName));
    }
    const FileHead file{fileName, head};
    if (ClaimingReader(file)) return {};
    return Unclaimed(file);
}

void ReadSource(std::string bytes, std::string_view fileName, SourceVisitor& visitor,
                const WorkMeter& meter) {
    visitor.BeginFile(fileName);
    Result<> read;
    try {
        read = ReadFile(bytes, fileName, visitor, meter);
    } catch (const std::bad_alloc&) {
        // A file whose parse needs more memory than there is fails, and only that file.
        read = Failure{FailureKind::TooLarge, "too large"};
    }
    visitor.EndFile(read);
}
