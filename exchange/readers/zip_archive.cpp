// Reading .zip archives with libzip, entries unpacked into memory only.
#include "exchange/readers/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <string_view>
#include <system_error>

#include "exchange/readers/disk_file.h"
#include "exchange/readers/source_limit.h"
#include "exchange/readers/unpacked_bytes.h"
#include "exchange/readers/whole_inflate.h"
#include "exchange/readers/zip_library.h"

// Codes of newer libzip versions than the oldest this program is built with (1.7).
#ifndef ZIP_ER_DATA_LENGTH
#define ZIP_ER_DATA_LENGTH 33
#endif
#ifndef ZIP_ER_TRUNCATED_ZIP
#define ZIP_ER_TRUNCATED_ZIP 35
#endif

namespace {

// Damage found in an archive or one of its entries.
Failure Damaged() { return Failure{FailureKind::Malformed, "the archive is damaged"}; }

Failure DamagedOrCutShort() { return Failure{FailureKind::CutShort, "the archive is damaged or cut short"}; }

// The archive on disk was replaced, or changed under an entry's name, while it was read.
Failure Changed(const char* reason) { return Failure{FailureKind::System, reason}; }

// libzip's error, of its kind and in the words of the import's report.
Failure Describe(const ZipLibrary& libzip, zip_error_t* error) {
    switch (libzip.zip_error_code_zip(error)) {
        case ZIP_ER_NOZIP: return Failure{FailureKind::Malformed, "not a zip archive"};
        case ZIP_ER_EOF:
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_ZLIB:
        case ZIP_ER_COMPRESSED_DATA:
        case ZIP_ER_DATA_LENGTH:
        case ZIP_ER_SEEK: return Damaged();
        case ZIP_ER_TRUNCATED_ZIP: return DamagedOrCutShort();
        case ZIP_ER_MULTIDISK: return Failure{FailureKind::Unsupported, "an archive in several parts"};
        case ZIP_ER_COMPNOTSUPP:
            return Failure{FailureKind::Unsupported, "packed in a way Footlog cannot unpack"};
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD: return Failure{FailureKind::Unsupported, "encrypted"};
        case ZIP_ER_MEMORY: return Failure{FailureKind::NoMemory, "not enough memory"};
        case ZIP_ER_READ: return SystemFailure("cannot be read", libzip.zip_error_code_system(error));
        default:
            return Failure{FailureKind::System,
                           std::string("cannot be read: ") + libzip.zip_error_strerror(error)};
    }
}

// A file that begins as an archive does but has no directory at its end was cut short (or
// damaged): say so rather than that it is no archive.
Failure DescribeOpening(const ZipLibrary& libzip, zip_error_t* error, const char* head, std::size_t size) {
    if (libzip.zip_error_code_zip(error) == ZIP_ER_NOZIP && size >= 4 &&
        std::string_view(head, 4) == "PK\3\4")
        return DamagedOrCutShort();
    return Describe(libzip, error);
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80           ? 1
                                   : (c >> 5) == 0x6  ? 2
                                   : (c >> 4) == 0xE  ? 3
                                   : (c >> 3) == 0x1E ? 4
                                                      : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

// Reads size bytes of the open entry into out: false when fewer come.
bool ReadFully(const ZipLibrary& libzip, zip_file_t* file, char* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const zip_int64_t made = libzip.zip_fread(file, out + got, size - got);
        if (made <= 0) break;
        got += static_cast<std::size_t>(made);
    }
    return got == size;
}

}  // namespace

Result<std::shared_ptr<ZipArchive>> ZipArchive::OpenFile(const std::string& path) {
    const ZipLibrary* libzip = Libzip();
    if (!libzip) return Failure{FailureKind::System, ZIP_LIBRARY_MISSING};
    std::shared_ptr<ZipArchive> archive(new ZipArchive(*libzip));
    archive->path_ = path;
    archive->onDisk_ = true;
    TRY(archive->List());
    return archive;
}

Result<std::shared_ptr<ZipArchive>> ZipArchive::OpenBytes(std::shared_ptr<const std::string> bytes) {
    const ZipLibrary* libzip = Libzip();
    if (!libzip) return Failure{FailureKind::System, ZIP_LIBRARY_MISSING};
    std::shared_ptr<ZipArchive> archive(new ZipArchive(*libzip));
    archive->bytes_ = std::move(bytes);
    archive->size_ = archive->bytes_->size();
    TRY(archive->List());
    return archive;
}

namespace {

// A little-endian field of the archive's bytes.
std::uint32_t Field(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// No archive is copied into memory to be read past a bad name when it is larger than this.
constexpr std::uint64_t RELAXED_COPY_LIMIT = std::uint64_t{256} << 20;

}  // namespace

std::shared_ptr<const std::string> ZipArchive::Relaxed(std::set<std::uint64_t>& badNames) const {
    auto copy = std::make_shared<std::string>();
    if (bytes_) {
        *copy = *bytes_;
    } else {
        struct stat status;
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
            static_cast<std::uint64_t>(status.st_size) > RELAXED_COPY_LIMIT) {
            close(fd);
            return nullptr;
        }
        copy->resize(static_cast<std::size_t>(status.st_size));
        const ssize_t got = pread(fd, copy->data(), copy->size(), 0);
        close(fd);
        if (got != static_cast<ssize_t>(copy->size())) return nullptr;
    }
    std::string& bytes = *copy;
    // The end of the central directory, within the last 64 KiB and its own 22 bytes.
    constexpr std::size_t END_SIZE = 22;
    if (bytes.size() < END_SIZE) return nullptr;
    std::size_t end = bytes.size() - END_SIZE;
    const std::size_t lowest = end > 0xFFFF ? end - 0xFFFF : 0;
    while (bytes.compare(end, 4, "PK\5\6") != 0) {
        if (end == lowest) return nullptr;
        --end;
    }
    const std::uint32_t count = Field(bytes, end + 10, 2);
    std::size_t at = Field(bytes, end + 16, 4);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at > bytes.size() || bytes.size() - at < 46 || bytes.compare(at, 4, "PK\1\2") != 0)
            return nullptr;
        const std::size_t nameSize = Field(bytes, at + 28, 2);
        const std::size_t next = at + 46 + nameSize + Field(bytes, at + 30, 2) + Field(bytes, at + 32, 2);
        if (next > bytes.size()) return nullptr;
        const std::uint32_t flags = Field(bytes, at + 8, 2);
        if ((flags & 0x800) && !IsUtf8(std::string_view(bytes).substr(at + 46, nameSize))) {
            bytes[at + 9] = static_cast<char>(bytes[at + 9] & ~0x08);
            badNames.insert(i);
        }
        at = next;
    }
    if (badNames.empty()) return nullptr;
    return copy;
}

Result<> ZipArchive::List() {
    struct stat file {};
    Result<zip_t*> opened = OpenHandle(&file);
    std::set<std::uint64_t> badNames;
    if (!opened && openError_ == ZIP_ER_INCONS) {
        // One name that is not what it says may lose that entry, not the archive.
        if (std::shared_ptr<const std::string> relaxed = Relaxed(badNames)) {
            if (!bytes_) size_ = relaxed->size();
            bytes_ = std::move(relaxed);
            path_.clear();
            // The archive's failure stays the first one when it cannot be read so either.
            if (Result<zip_t*> again = OpenHandle(&file)) opened = std::move(again);
        }
    }
    zip_t* const first = TRY(std::move(opened));
    if (!bytes_) {
        // The handles opened later must find the same file.
        device_ = file.st_dev;
        inode_ = file.st_ino;
        size_ = static_cast<std::uint64_t>(file.st_size);
    }
    // Back in the pool, where the destructor finds it, whatever happens below.
    Return(first);
    const zip_int64_t count = libzip_.zip_get_num_entries(first, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        ZipEntry& entry = entries_.emplace_back();
        entry.index = static_cast<std::uint64_t>(i);
        if (libzip_.zip_stat_index(first, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            // One entry whose header cannot be read loses that entry only.
            entry.failure = Describe(libzip_, libzip_.zip_get_error(first));
            continue;
        }
        if (badNames.count(entry.index) > 0) {
            entry.failure = Failure{FailureKind::Malformed, "name is not UTF-8"};
            continue;
        }
        if (stat.valid & ZIP_STAT_NAME) entry.name = stat.name;
        if (stat.valid & ZIP_STAT_SIZE) entry.size = stat.size;
        if (stat.valid & ZIP_STAT_COMP_SIZE) entry.packedSize = stat.comp_size;
        constexpr zip_uint64_t WHOLE = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC |
                                       ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        const bool whole = (stat.valid & WHOLE) == WHOLE && stat.encryption_method == ZIP_EM_NONE;
        entry.stored = whole && stat.comp_method == ZIP_CM_STORE;
        entry.deflated = whole && stat.comp_method == ZIP_CM_DEFLATE;
        entry.crc = stat.crc;
    }
    return {};
}

ZipArchive::~ZipArchive() {
    for (zip* handle : idle_) libzip_.zip_discard(handle);
}

Result<zip*> ZipArchive::OpenHandle(struct stat* first) const {
    zip_error_t error;
    libzip_.zip_error_init(&error);
    if (bytes_) {
        zip_source_t* source = libzip_.zip_source_buffer_create(bytes_->data(), bytes_->size(), 0, &error);
        zip_t* handle = source ? libzip_.zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
        std::optional<Failure> failure;
        if (!handle) {
            openError_ = libzip_.zip_error_code_zip(&error);
            failure = DescribeOpening(libzip_, &error, bytes_->data(), bytes_->size());
            libzip_.zip_source_free(source);
        }
        libzip_.zip_error_fini(&error);
        if (failure) return std::move(*failure);
        return handle;
    }
    libzip_.zip_error_fini(&error);
    // Not blocking, so that a pipe or a device where the archive was cannot hang the read;
    // libzip needs a regular file anyway, to seek in.
    const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return SystemFailure("cannot be opened", errno);
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return Failure{FailureKind::System, S_ISDIR(status.st_mode) ? "a folder" : "not a regular file"};
    }
    if (first) {
        *first = status;
    } else if (status.st_dev != device_ || status.st_ino != inode_) {
        close(fd);
        return Changed("the archive was replaced while it was read");
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    int code = 0;
    zip_t* handle = libzip_.zip_fdopen(fd, ZIP_RDONLY, &code);
    if (!handle) {
        char head[4];
        const ssize_t got = pread(fd, head, sizeof head, 0);
        zip_error_t error;
        openError_ = code;
        libzip_.zip_error_init_with_code(&error, code);
        Failure failure = DescribeOpening(libzip_, &error, head, got > 0 ? static_cast<std::size_t>(got) : 0);
        libzip_.zip_error_fini(&error);
        close(fd);
        return failure;
    }
    return handle;
}

Result<zip*> ZipArchive::Borrow() const {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            zip* handle = idle_.back();
            idle_.pop_back();
            return handle;
        }
    }
    return OpenHandle(nullptr);
}

void ZipArchive::Return(zip* handle) const {
    std::lock_guard lock(mutex_);
    idle_.push_back(handle);
}

Result<> ZipArchive::Read(const ZipEntry& entry, std::size_t limit, std::string& bytes,
                          const WorkMeter& meter) const {
    bytes.clear();
    if (entry.failure) return *entry.failure;
    // What the archive declares may only refuse an entry; the unpacking below holds to it.
    if (entry.size > limit) return Failure{FailureKind::TooLarge, "too large"};
    if (ReadAtOnce(entry, bytes, meter)) {
        if (meter.budget && !meter.budget->Unpack(bytes.size())) {
            bytes.clear();
            bytes.shrink_to_fit();
            return UnpackBudgetSpent();
        }
        return {};
    }
    Result<> read = Unpack(entry, entry.size + 1, bytes, meter);
    // More than the archive says: a bomb that lies about its size, or damage.
    if (read && bytes.size() > entry.size) read = Damaged();
    if (!read) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return read;
}

Result<> ZipArchive::ReadHead(const ZipEntry& entry, std::size_t most, std::string& bytes) const {
    bytes.clear();
    if (entry.failure) return *entry.failure;
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(most, entry.size));
    if (entry.stored && entry.packedSize == entry.size && size > 1 && ReadStored(entry, size, bytes, {}))
        return {};
    return Unpack(entry, size, bytes, {});
}

// Opens the entry on a borrowed handle, once its name is still the one listed: the file, or
// why not, with the handle given back.
Result<zip_file_t*> ZipArchive::OpenEntry(const ZipEntry& entry, zip_t*& handle, int flags) const {
    handle = TRY(Borrow());
    const char* name = libzip_.zip_get_name(handle, entry.index, 0);
    if (!name || entry.name != name) {
        Return(handle);
        return Changed("the archive was changed while it was read");
    }
    zip_file_t* file = libzip_.zip_fopen_index(handle, entry.index, static_cast<zip_flags_t>(flags));
    if (!file) {
        Failure failure = Describe(libzip_, libzip_.zip_get_error(handle));
        Return(handle);
        return failure;
    }
    return file;
}

bool ZipArchive::ReadAtOnce(const ZipEntry& entry, std::string& bytes, const WorkMeter& meter) const {
    // A stored entry takes its own size; deflate makes no more than a few bytes in a thousand
    // of a buffer it cannot shrink. An entry packed larger than that is read the usual way,
    // which never holds it whole.
    const bool fits = entry.stored
                          ? entry.packedSize == entry.size
                          : entry.deflated && entry.packedSize <= entry.size + entry.size / 64 + 1024;
    if (!fits || entry.size == 0 || !WholeInflationOn() || (meter.budget && meter.budget->Spent()))
        return false;
    const auto size = static_cast<std::size_t>(entry.packedSize);
    if (entry.stored) {
        if (ReadStored(entry, size, bytes, meter) && Crc32(bytes.data(), bytes.size()) == entry.crc)
            return true;
        bytes.clear();
        return false;
    }
    zip_t* handle = nullptr;
    // The entry's bytes as they lie in the archive: libzip does not inflate them.
    const Result<zip_file_t*> opened = OpenEntry(entry, handle, ZIP_FL_COMPRESSED);
    if (!opened) return false;
    zip_file_t* const file = *opened;
    meter.Hold(static_cast<std::size_t>(entry.packedSize + entry.size));
    UnpackedBytes packed = UnpackedBytes::Unset(size);
    const bool whole = ReadFully(libzip_, file, packed.data(), size);
    libzip_.zip_fclose(file);
    Return(handle);
    bool read = whole;
    if (read) {
        bytes.resize(static_cast<std::size_t>(entry.size));
        read = InflateWhole(reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size(), bytes.data(),
                            bytes.size(), entry.crc);
    }
    if (!read) bytes.clear();
    return read;
}

bool ZipArchive::ReadStored(const ZipEntry& entry, std::size_t size, std::string& bytes,
                            const WorkMeter& meter) const {
    zip_t* handle = nullptr;
    const Result<zip_file_t*> opened = OpenEntry(entry, handle, ZIP_FL_COMPRESSED);
    if (!opened) return false;
    zip_file_t* const file = *opened;
    meter.Hold(size);
    bytes.resize(size);
    char* const out = bytes.data();
    bool read = false;
    if (size > 1 && libzip_.zip_fseek(file, 1, SEEK_SET) == 0) {
        // libzip counts the CRC-32 of a stored entry as it is read, but only of the bytes read
        // from where its count has come to: read from the second byte on and then the first,
        // it counts one byte. The whole entry's one CRC-32 is the caller's (libdeflate's, some
        // three times as fast as zlib's); a head needs none.
        read = ReadFully(libzip_, file, out + 1, size - 1) && libzip_.zip_fseek(file, 0, SEEK_SET) == 0 &&
               ReadFully(libzip_, file, out, 1);
    } else {
        read = ReadFully(libzip_, file, out, size);
    }
    libzip_.zip_fclose(file);
    Return(handle);
    if (!read) bytes.clear();
    return read;
}

// Unpacks the entry's bytes into bytes until there are most of them or the entry ends.
Result<> ZipArchive::Unpack(const ZipEntry& entry, std::uint64_t most, std::string& bytes,
                            const WorkMeter& meter) const {
    zip_t* handle = nullptr;
    zip_file_t* const file = TRY(OpenEntry(entry, handle));
    Result<> failure;
    // Room for a usual activity file at once; a larger one grows as its bytes come.
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(most, 1u << 20)));
    char chunk[1 << 16];
    while (bytes.size() < most) {
        const std::uint64_t want = std::min<std::uint64_t>(sizeof chunk, most - bytes.size());
        const zip_int64_t made = libzip_.zip_fread(file, chunk, want);
        if (made < 0) {
            failure = Describe(libzip_, libzip_.zip_file_get_error(file));
            break;
        }
        if (made == 0) break;
        if (!meter.Unpacked(static_cast<std::size_t>(made))) {
            failure = UnpackBudgetSpent();
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(made));
    }
    libzip_.zip_fclose(file);
    Return(handle);
    return failure;
}

Result<> ZipArchive::Stream(const ZipEntry& entry, const std::function<bool(std::string_view)>& take,
                            const WorkMeter& meter) const {
    zip_t* handle = nullptr;
    zip_file_t* const file = TRY(OpenEntry(entry, handle));
    Result<> failure;
    // Packed bytes that lie on disk earn the entry its share; those of an archive inside an
    // archive were unpacked already, and what they unpack to spends the budget they came
    // from. The declared packed size is believed no further than what is left of the
    // archive's own size.
    const std::uint64_t claim = std::min(entry.packedSize, size_);
    if (onDisk_ && meter.budget) {
        const std::uint64_t before = streamShared_.fetch_add(claim, std::memory_order_relaxed);
        if (before < size_) meter.budget->AllowStream(std::min(claim, size_ - before));
    }
    // However much is left of the budget, no entry unpacks to more than its share: a real
    // export packs 20 to 30 to 1, a bomb of tiny elements a thousand to 1, each costing the
    // reader far more than its bytes. Any entry may unpack as much as a file held whole.
    const std::uint64_t most =
        std::max<std::uint64_t>(SOURCE_SIZE_LIMIT, claim > UINT64_MAX / WorkBudget::STREAM_PER_PACKED_BYTE
                                                       ? UINT64_MAX
                                                       : claim * WorkBudget::STREAM_PER_PACKED_BYTE);
    // A piece of the stream is read in a few milliseconds, so a stop is seen at once.
    std::string chunk(1 << 20, '\0');
    std::uint64_t total = 0;
    for (;;) {
        if (meter.Stopped()) {
            failure = ImportCancelled();
            break;
        }
        const zip_int64_t made = libzip_.zip_fread(file, chunk.data(), chunk.size());
        if (made < 0) {
            failure = Describe(libzip_, libzip_.zip_file_get_error(file));
            break;
        }
        if (made == 0) break;
        total += static_cast<std::uint64_t>(made);
        if (total > entry.size) {
            failure = Damaged();
            break;
        }
        if ((meter.budget && total > most) || !meter.Streamed(static_cast<std::size_t>(made))) {
            failure = UnpackBudgetSpent();
            break;
        }
        if (!take({chunk.data(), static_cast<std::size_t>(made)})) break;
    }
    libzip_.zip_fclose(file);
    Return(handle);
    return failure;
}
