// Reading .zip archives (with libzip, loaded at the first one) without ever writing an entry
// to disk: the list of entries, and an entry's bytes up to a limit. Every size the archive
// declares is hostile: it may refuse an entry, never size an allocation.
//
// Several threads may read entries of one archive at once. A libzip archive is not safe to
// share between threads, so each read borrows a handle of its own from a small pool (one
// per thread that reads at the same time), all opened on the same file or the same bytes.
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/readers/work_budget.h"
#include "values/result.h"

struct ZipEntry {
    std::uint64_t index = 0;
    // As the archive names it: UTF-8, or libzip's reading of an old archive's code page.
    std::string name;
    // As the archive declares them; the unpacked size is held to when the entry is read.
    std::uint64_t size = 0;
    std::uint64_t packedSize = 0;
    // How the entry is packed, as its header says: stored or deflated, not encrypted, with
    // the CRC-32 of its bytes, it may be read whole at once.
    bool stored = false, deflated = false;
    std::uint32_t crc = 0;
    // Why the entry cannot be read, when its header already says ("name is not UTF-8"): an
    // entry that cannot be listed fails alone, and the archive's other entries are read.
    std::optional<Failure> failure;
};

struct zip;
struct zip_file;
struct ZipLibrary;

class ZipArchive {
public:
    // Opens the archive in the regular file at path, or the one held in bytes; or says why
    // not: "not a zip archive" (Malformed), "the archive is damaged or cut short" (CutShort),
    // "encrypted" (Unsupported), "cannot be opened: ..." and "cannot be read: libzip is not
    // installed" (System) ...
    static Result<std::shared_ptr<ZipArchive>> OpenFile(const std::string& path);
    static Result<std::shared_ptr<ZipArchive>> OpenBytes(std::shared_ptr<const std::string> bytes);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Every entry, folders included, in the archive's own order.
    const std::vector<ZipEntry>& Entries() const { return entries_; }
    // How many bytes the archive itself takes.
    std::uint64_t Size() const { return size_; }

    // Unpacks the entry into bytes, never more than limit bytes: done, or why not ("too
    // large", "the archive is damaged", "encrypted" ...). What it unpacks is told to meter
    // as it comes. Safe to call from several threads at once.
    Result<> Read(const ZipEntry& entry, std::size_t limit, std::string& bytes,
                  const WorkMeter& meter = {}) const;
    // The first bytes of the entry, at most most of them, to tell what it holds before it is
    // unpacked in full: the same as Read, but stopping there.
    Result<> ReadHead(const ZipEntry& entry, std::size_t most, std::string& bytes) const;
    // Unpacks the entry piece by piece into take, whatever its size (never past what the
    // archive declares), until take answers false: done (take stopping it included), or
    // why not. For a file too large to hold whole, read as a stream. The
    // pieces spend meter's budget (an entry of an archive on disk adds its own share for
    // its packed bytes, WorkBudget::AllowStream) and are never held; the stream ends when
    // the budget or the entry's share of it is spent (UNPACK_BUDGET_SPENT) or the meter
    // says stop (IMPORT_CANCELLED).
    Result<> Stream(const ZipEntry& entry, const std::function<bool(std::string_view)>& take,
                    const WorkMeter& meter = {}) const;

private:
    explicit ZipArchive(const ZipLibrary& libzip) : libzip_(libzip) {}
    Result<zip*> Borrow() const;
    void Return(zip* handle) const;
    Result<> List();
    // A new handle; the first one of a file also gives the file's status.
    Result<zip*> OpenHandle(struct stat* first) const;
    Result<> Unpack(const ZipEntry& entry, std::uint64_t most, std::string& bytes,
                    const WorkMeter& meter) const;
    Result<zip_file*> OpenEntry(const ZipEntry& entry, zip*& handle, int flags = 0) const;
    // The entry read (and inflated) whole at once into bytes; false when it cannot be so (and
    // the usual reading unpacks it, and says what is wrong with it).
    bool ReadAtOnce(const ZipEntry& entry, std::string& bytes, const WorkMeter& meter) const;
    // The first size bytes of a stored entry (its whole when size is its size) into bytes as
    // they lie in the archive, with no CRC-32 counted by libzip, once the entry is open and
    // meter holds them; false when they cannot be read so (and the usual reading says why).
    bool ReadStored(const ZipEntry& entry, std::size_t size, std::string& bytes,
                    const WorkMeter& meter) const;

    // A copy of the archive in which the entries whose names say they are UTF-8 and are not
    // no longer say so (libzip refuses the whole archive for one such name): those entries
    // fail alone. Null when the archive cannot be read so, or holds no such name.
    std::shared_ptr<const std::string> Relaxed(std::set<std::uint64_t>& badNames) const;

    const ZipLibrary& libzip_;
    // The libzip error of the last handle that could not be opened.
    mutable int openError_ = 0;
    std::string path_;
    // Opened from a file, not from bytes unpacked from another archive.
    bool onDisk_ = false;
    // The packed bytes for which streams have had their share so far: entries that say they
    // share packed bytes (a bomb's) earn them once.
    mutable std::atomic<std::uint64_t> streamShared_{0};
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::shared_ptr<const std::string> bytes_;
    std::uint64_t size_ = 0;
    std::vector<ZipEntry> entries_;
    mutable std::mutex mutex_;
    mutable std::vector<zip*> idle_;
};
