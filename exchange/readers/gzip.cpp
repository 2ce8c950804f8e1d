// Unpacking gzip: a file of one member whose trailer tells its size at once with libdeflate,
// any other with zlib. A file may hold several gzip members one after another (that is
// what concatenating .gz files gives); they unpack to one stream.
#include "exchange/readers/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <optional>

#include "exchange/readers/file_kinds.h"
#include "exchange/readers/whole_inflate.h"

bool IsGzip(const std::uint8_t* bytes, std::size_t size) {
    return size >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

std::string GunzipHead(const std::uint8_t* bytes, std::size_t size, std::size_t most) {
    std::string head(most, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
    stream.next_in = const_cast<Bytef*>(bytes);
    stream.avail_in = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
    stream.next_out = reinterpret_cast<Bytef*>(head.data());
    stream.avail_out = static_cast<uInt>(most);
    inflate(&stream, Z_SYNC_FLUSH);
    head.resize(most - stream.avail_out);
    inflateEnd(&stream);
    return head;
}

namespace {

// Whether what the file unpacked to may be counted against the import's budget.
Result<> Count(std::size_t size, const WorkMeter& meter) {
    if (meter.budget && !meter.budget->Unpack(size)) return UnpackBudgetSpent();
    return {};
}

// Gunzip with zlib, as a stream.
Result<std::string> GunzipStream(const std::uint8_t* bytes, std::size_t size, std::size_t limit,
                                 const WorkMeter& meter) {
    std::string out;
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip wrapper, not a raw or zlib one. Only the system fails here: no
    // memory for zlib's state, or a zlib that is not the one built with.
    if (const int init = inflateInit2(&stream, 16 + MAX_WBITS); init != Z_OK)
        return Failure{init == Z_MEM_ERROR ? FailureKind::NoMemory : FailureKind::System, "cannot unpack"};
    // zlib's state is freed however this ends, an allocation that fails included.
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{stream};
    std::optional<Failure> failure;
    std::size_t offset = 0;
    char chunk[1 << 16];
    int status = Z_OK;
    while (!failure) {
        // zlib counts input in uInt; feed a very large file piece by piece.
        if (stream.avail_in == 0 && offset < size) {
            const std::size_t piece = std::min<std::size_t>(size - offset, 1u << 30);
            stream.next_in = const_cast<Bytef*>(bytes + offset);
            stream.avail_in = static_cast<uInt>(piece);
            offset += piece;
        }
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t made = sizeof chunk - stream.avail_out;
        if (out.size() + made > limit) {
            failure = Failure{FailureKind::TooLarge, "too large"};
            break;
        }
        if (!meter.Unpacked(made)) {
            failure = UnpackBudgetSpent();
            break;
        }
        out.append(chunk, made);
        if (status == Z_STREAM_END) {
            // Another member may follow; trailing zeros (padding some tools write) end it.
            const std::size_t rest = stream.avail_in + (size - offset);
            const std::uint8_t* next = bytes + (size - rest);
            if (rest == 0 || std::all_of(next, bytes + size, [](std::uint8_t b) { return b == 0; })) break;
            if (!IsGzip(next, rest)) {
                failure = Failure{FailureKind::Malformed, "the gzip data is damaged"};
                break;
            }
            inflateReset(&stream);
            continue;
        }
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && offset == size) {
            failure = Failure{FailureKind::CutShort, "cut short"};
            break;
        }
        // zlib's window, allocated at the first piece, is the system's to refuse, whatever
        // words the report has for it.
        if (status != Z_OK && status != Z_BUF_ERROR)
            failure = Failure{status == Z_MEM_ERROR ? FailureKind::NoMemory : FailureKind::Malformed,
                              "the gzip data is damaged"};
    }
    if (failure) return *failure;
    return out;
}

}  // namespace

std::optional<UnpackedBytes> GunzipUncounted(const std::uint8_t* bytes, std::size_t size, std::size_t limit,
                                             const WorkMeter& meter) {
    const std::size_t declared = GzipDeclaredSize(bytes, size);
    if (declared == 0 || declared > limit || !WholeInflationOn()) return std::nullopt;
    if (meter.budget && meter.budget->Spent()) return std::nullopt;
    meter.Hold(declared);
    UnpackedBytes out = UnpackedBytes::Unset(declared);
    if (!GunzipWhole(bytes, size, out.data(), out.size())) return std::nullopt;
    return out;
}

Result<UnpackedBytes> GunzipKept(std::optional<UnpackedBytes> whole, const std::uint8_t* bytes,
                                 std::size_t size, std::size_t limit, const WorkMeter& meter) {
    if (!whole) return UnpackedBytes(TRY(GunzipStream(bytes, size, limit, meter)));
    TRY(Count(whole->size(), meter));
    return std::move(*whole);
}

Result<std::string> Gunzip(const std::uint8_t* bytes, std::size_t size, std::size_t limit,
                           const WorkMeter& meter) {
    std::optional<UnpackedBytes> whole = GunzipUncounted(bytes, size, limit, meter);
    if (!whole) return GunzipStream(bytes, size, limit, meter);
    TRY(Count(whole->size(), meter));
    return std::string(whole->View());
}
