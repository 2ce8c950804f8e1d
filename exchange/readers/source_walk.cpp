// Walking sources: files, folders and .zip archives, in a fixed order.
#include "exchange/readers/source_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "db/ascii.h"
#include "exchange/readers/disk_file.h"
#include "exchange/readers/reader_table.h"
#include "exchange/readers/source.h"
#include "exchange/readers/zip_archive.h"

namespace {

// No archive of activity files unpacks to more than this many times its own size: deflate
// cannot pack more tightly than about 1032 to 1. An archive whose entries say they do is a
// bomb made of entries that share their packed bytes; the entries past this fail.
constexpr std::uint64_t UNPACK_RATIO_LIMIT = 1100;

enum class Kind { Activity, Archive, Folder, Other, Failed };

}  // namespace

struct SourceWalk::Frame {
    struct Entry {
        std::string name;  // a folder's file name, or an archive entry's whole name
        Kind kind = Kind::Other;
        std::size_t entry = 0;
        std::optional<Failure> failure;
    };
    std::string folder;  // on disk, for a folder
    std::shared_ptr<const ZipArchive> archive;
    int depth = 0;        // of the archive
    std::string display;  // what the names of the entries follow, ending in '/'
    std::vector<Entry> entries;
    std::size_t position = 0;
};

namespace {

using Entry = SourceWalk::Frame::Entry;

// A name as reports may show it: no control character can break a report's line.
std::string Shown(std::string_view name) {
    std::string shown(name);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

// An archive may name an entry with up to 64 KiB: a report shows this much of it, its
// beginning and its end, so that a thousand such names cost no more than a thousand paths.
constexpr std::size_t SHOWN_NAME_MOST = 240;
constexpr std::size_t SHOWN_NAME_END = 80;

// The name as reports show it, shortened past SHOWN_NAME_MOST bytes with "..." in its
// middle, never within a UTF-8 character.
std::string ShownShort(std::string_view name) {
    if (name.size() <= SHOWN_NAME_MOST) return Shown(name);
    const auto continues = [&](std::size_t at) {
        return (static_cast<unsigned char>(name[at]) & 0xC0) == 0x80;
    };
    std::size_t head = SHOWN_NAME_MOST - SHOWN_NAME_END - 3;
    while (head > 0 && continues(head)) --head;
    std::size_t tail = name.size() - SHOWN_NAME_END;
    while (tail < name.size() && continues(tail)) ++tail;
    return Shown(name.substr(0, head)) + "..." + Shown(name.substr(tail));
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The parts of an archive entry's name; zips made on some systems use backslashes.
std::vector<std::string_view> Components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i)
        if (i == name.size() || IsSeparator(name[i])) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

// Whether unpacking the entry where its name says would put it outside the archive's folder.
bool LeadsOutside(std::string_view name) {
    if (!name.empty() && IsSeparator(name.front())) return true;
    if (name.size() >= 2 && name[1] == ':' && ascii::ToLower(name[0]) >= 'a' &&
        ascii::ToLower(name[0]) <= 'z')
        return true;
    for (std::string_view part : Components(name))
        if (part == "..") return true;
    return false;
}

bool IsHidden(std::string_view name) {
    for (std::string_view part : Components(name))
        if (part.starts_with('.') && part != ".") return true;
    return false;
}

std::string_view BaseName(std::string_view name) {
    std::size_t at = name.size();
    while (at > 0 && !IsSeparator(name[at - 1])) --at;
    return name.substr(at);
}

// The order of an archive's entries: byte order, with the separator before every other
// byte, which is the order in which the same files unpacked into folders are walked.
bool PathLess(const Entry& a, const Entry& b) {
    const std::size_t common = std::min(a.name.size(), b.name.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a.name[i]), y = static_cast<unsigned char>(b.name[i]);
        if (x == y) continue;
        if (x == '/') return true;
        if (y == '/') return false;
        return x < y;
    }
    return a.name.size() < b.name.size();
}

// The path with every link resolved; none when it leads nowhere, as a link may.
std::optional<std::string> Resolved(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    if (!real) return std::nullopt;
    std::string resolved = real;
    std::free(real);
    return resolved;
}

bool Within(std::string_view path, std::string_view folder) {
    if (folder == "/") return path.starts_with('/');
    return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

// The system's own folders: files of the running system, not anyone's runs; /proc alone
// holds a link to every folder of the machine.
bool IsSystemFolder(std::string_view path) {
    return Within(path, "/proc") || Within(path, "/sys") || Within(path, "/dev");
}

// Whether the path leads into the system's own folders.
bool LeadsIntoSystem(const std::string& path) {
    const std::optional<std::string> real = Resolved(path);
    return real && IsSystemFolder(*real);
}

// A folder's entries but the hidden ones, in the byte order of their names. A link whose
// target lies outside root is passed over.
Result<> ListFolder(const std::string& path, const std::string& root, std::vector<Entry>& entries) {
    DIR* folder = opendir(path.c_str());
    if (!folder) return SystemFailure("cannot be read", errno);
    Result<> listed;
    for (;;) {
        errno = 0;
        const dirent* found = readdir(folder);
        if (!found) {
            if (errno != 0) listed = SystemFailure("cannot be read", errno);
            break;
        }
        const std::string_view name = found->d_name;
        if (name.starts_with('.')) continue;
        Entry& entry = entries.emplace_back();
        entry.name = name;
        // The listing tells most files' type (never a link's target's) without a call per file:
        // a file found regular is opened as one only, so one changed since fails there.
        if (found->d_type == DT_REG) {
            if (IsActivityFileName(name))
                entry.kind = Kind::Activity;
            else if (IsZipName(name))
                entry.kind = Kind::Archive;
            continue;
        }
        // Links are followed inside the folder named: a link to a folder already walked is
        // caught when entered.
        struct stat status;
        if (fstatat(dirfd(folder), found->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(status.st_mode)) {
            const std::optional<std::string> target = Resolved(path + "/" + found->d_name);
            if (target && (!Within(*target, root) || IsSystemFolder(*target))) {
                entry.kind = Kind::Other;
                continue;
            }
        }
        if (fstatat(dirfd(folder), found->d_name, &status, 0) != 0)
            entry.kind = IsActivityFileName(name) ? Kind::Activity : Kind::Other;  // reading it says why
        else if (S_ISDIR(status.st_mode))
            entry.kind = LeadsIntoSystem(path + "/" + found->d_name) ? Kind::Other : Kind::Folder;
        else if (!S_ISREG(status.st_mode))
            entry.kind = Kind::Other;  // a pipe or a device is nobody's activity file
        else if (IsActivityFileName(name))
            entry.kind = Kind::Activity;
        else if (IsZipName(name))
            entry.kind = Kind::Archive;
    }
    closedir(folder);
    if (!listed) return listed;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return {};
}

Result<> ReadDiskFile(const std::string& path, bool regularOnly, std::size_t limit, std::string& bytes,
                      const WorkMeter& meter) {
    const DiskFile file = TRY(OpenDiskFile(path, regularOnly));
    const struct stat& status = file.Status();
    if (file.IsRegular() && status.st_size > 0)
        bytes.reserve(
            static_cast<std::size_t>(std::min<std::uint64_t>(status.st_size, limit + std::uint64_t{1})));
    char chunk[1 << 16];
    for (;;) {
        const std::size_t want = std::min(sizeof chunk, limit + 1 - bytes.size());
        const ssize_t made = file.Read(chunk, want);
        if (made < 0) return SystemFailure("cannot be read", errno);
        if (made == 0) break;
        meter.Read(static_cast<std::size_t>(made));
        bytes.append(chunk, static_cast<std::size_t>(made));
        if (bytes.size() > limit) return Failure{FailureKind::TooLarge, "too large"};
        // A regular file read short of what was asked, to the size it was opened with, is
        // at its end: no call more to be told so. One that grew is read on; one that shrank
        // ends at the read that finds nothing.
        if (file.IsRegular() && static_cast<std::size_t>(made) < want &&
            bytes.size() == static_cast<std::uint64_t>(status.st_size))
            break;
    }
    return {};
}

}  // namespace

bool IsActivityFileName(std::string_view name) {
    if (ascii::EndsWithIgnoringCase(name, ".gz")) name.remove_suffix(3);
    // Every JSON and XML file too: a service's export may hold its runs in a shape not
    // known yet, and reading them is how the report can name them.
    return IsReadersName(name);
}

bool IsZipName(std::string_view name) { return ascii::EndsWithIgnoringCase(name, ".zip"); }

Result<> LoadSourceFile(const SourceFile& file, std::string& bytes, std::size_t limit,
                        const WorkMeter& meter) {
    bytes.clear();
    Result<> read;
    if (file.failure)
        read = *file.failure;
    else if (file.archive)
        read = file.archive->Read(file.archive->Entries().at(file.entry), limit, bytes, meter);
    else
        read = ReadDiskFile(file.path, !file.named, limit, bytes, meter);
    if (!read) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return read;
}

Result<> SniffSourceFile(const SourceFile& file, std::size_t limit) {
    if (file.failure || !file.archive) return {};
    const ZipEntry& entry = file.archive->Entries().at(file.entry);
    if (entry.size > limit) return {};
    std::string head;
    // A head that cannot be read says nothing yet: the reading in full says why.
    if (!file.archive->ReadHead(entry, SNIFFED_BYTES + 1, head) || head.size() <= SNIFFED_BYTES) return {};
    return SniffActivityFile(head, false, BaseName(entry.name));
}

SourceWalk::SourceWalk(std::vector<std::string> paths, std::size_t limit)
    : paths_(std::move(paths)), limit_(limit) {}

SourceWalk SourceWalk::OfArchive(std::string bytes, std::string name, std::size_t limit) {
    SourceWalk walk({std::move(name)}, limit);
    walk.heldArchive_ = std::make_shared<const std::string>(std::move(bytes));
    return walk;
}

SourceWalk::~SourceWalk() = default;

SourceWalk::SourceWalk(SourceWalk&& other) noexcept
    : paths_(std::move(other.paths_)),
      nextPath_(other.nextPath_),
      limit_(other.limit_),
      frames_(std::move(other.frames_)),
      budget_(other.budget_),
      root_(std::move(other.root_)),
      visited_(std::move(other.visited_)),
      heldArchive_(std::move(other.heldArchive_)),
      containers_(other.containers_),
      found_(other.found_.load()),
      passedOver_(other.passedOver_.load()),
      listed_(other.listed_.load()),
      passedOverKinds_(other.passedOverKinds_) {}

bool SourceWalk::Next(SourceFile& file) {
    file = SourceFile{};
    for (;;) {
        if (frames_.empty()) {
            if (nextPath_ == paths_.size()) {
                listed_ = true;
                return false;
            }
            if (Start(paths_[nextPath_++], file)) return Made(file);
            continue;
        }
        Frame& frame = frames_.back();
        if (frame.position == frame.entries.size()) {
            frames_.pop_back();
            continue;
        }
        if (Step(frames_.back(), file)) return Made(file);
    }
}

bool SourceWalk::Made(SourceFile& file) {
    file.source = nextPath_ - 1;
    if (nextPath_ == paths_.size() && containers_ == 0) listed_ = true;
    return true;
}

bool SourceWalk::Start(const std::string& path, SourceFile& file) {
    // Reports name what is inside a folder by the folder as the user gave it.
    std::string display = path;
    while (display.size() > 1 && display.back() == '/') display.pop_back();
    display = Shown(display);
    if (heldArchive_) {
        Result<std::shared_ptr<ZipArchive>> archive = ZipArchive::OpenBytes(std::move(heldArchive_));
        if (!archive) return Fail(display, std::move(archive).Error(), file);
        if (budget_) budget_->Allow((*archive)->Size());
        return EnterArchive(std::move(*archive), display, 1);
    }
    struct stat status;
    const bool exists = stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        // A folder whose real path cannot be told holds every path a link leads to.
        root_ = Resolved(path).value_or(std::string());
        // A folder that cannot be listed is the source itself failing.
        file.named = EnterFolder(path, display, file);
        return file.named;
    }
    if (exists && S_ISREG(status.st_mode) && IsZipName(path)) {
        Result<std::shared_ptr<ZipArchive>> archive = ZipArchive::OpenFile(path);
        if (archive) {
            if (budget_) budget_->Allow((*archive)->Size());
            return EnterArchive(std::move(*archive), display, 1);
        }
        file.named = true;
        return Fail(display, std::move(archive).Error(), file);
    }
    // Anything else is read as the user named it; the reading says what is wrong with it.
    ++found_;
    file.name = display;
    file.named = true;
    file.path = path;
    return true;
}

bool SourceWalk::Fail(const std::string& display, Failure failure, SourceFile& file) {
    ++found_;
    file.name = display;
    file.failure = std::move(failure);
    return true;
}

bool SourceWalk::EnterFolder(const std::string& path, const std::string& display, SourceFile& file) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) return Fail(display, SystemFailure("cannot be read", errno), file);
    if (!visited_.insert({status.st_dev, status.st_ino}).second) return false;
    if (LeadsIntoSystem(path))
        return Fail(display, Failure{FailureKind::Refused, "a folder of the system, not of runs"}, file);
    Frame frame;
    if (Result<> listed = ListFolder(path, root_, frame.entries); !listed)
        return Fail(display, std::move(listed).Error(), file);
    frame.folder = path == "/" ? "" : path;
    frame.display = display == "/" ? "/" : display + "/";
    for (const Entry& entry : frame.entries) {
        if (entry.kind == Kind::Activity) ++found_;
        if (entry.kind == Kind::Folder || entry.kind == Kind::Archive) ++containers_;
    }
    frames_.push_back(std::move(frame));
    return false;
}

bool SourceWalk::EnterArchive(std::shared_ptr<const ZipArchive> archive, const std::string& display,
                              int depth) {
    Frame frame;
    frame.display = display + "/";
    frame.depth = depth;
    const std::vector<ZipEntry>& entries = archive->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].name;
        if (entries[i].failure) {
            // Its name cannot be read: the report names it by its place in the archive.
            Entry& entry = frame.entries.emplace_back();
            entry.kind = Kind::Failed;
            entry.entry = i;
            entry.failure = *entries[i].failure;
            continue;
        }
        if (name.empty() || IsSeparator(name.back())) continue;  // a folder
        const std::string_view base = BaseName(name);
        const bool wanted = IsActivityFileName(base) || IsZipName(base);
        Entry entry;
        entry.name = name;
        entry.entry = i;
        if (LeadsOutside(name)) {
            // Nothing is unpacked anywhere, but a report must not show a file outside.
            entry.kind = wanted ? Kind::Failed : Kind::Other;
            entry.failure = Failure{FailureKind::Refused, "named outside its archive"};
        } else if (IsHidden(name)) {
            continue;
        } else if (IsActivityFileName(base)) {
            entry.kind = Kind::Activity;
        } else if (IsZipName(base)) {
            entry.kind = Kind::Archive;
        }
        frame.entries.push_back(std::move(entry));
    }
    std::stable_sort(frame.entries.begin(), frame.entries.end(), PathLess);
    // What the entries that will be unpacked say they hold, in walking order, against what
    // an archive of this size can hold; those declared past the limit are refused unread.
    const std::uint64_t budget = std::max<std::uint64_t>(limit_, archive->Size() * UNPACK_RATIO_LIMIT);
    std::uint64_t unpacked = 0;
    for (Entry& entry : frame.entries) {
        if (entry.kind != Kind::Activity && entry.kind != Kind::Archive) continue;
        const std::uint64_t size = entries[entry.entry].size;
        // Refused unread as too large, but for a list read as a stream, which may be larger
        // than any file held whole and is checked all the more.
        if (size > limit_ && !StreamingReader(entry.name)) continue;
        unpacked += size;
        if (unpacked > budget) {
            entry.kind = Kind::Failed;
            entry.failure = Failure{FailureKind::TooLarge, "unpacks to far more than its archive can hold"};
        }
    }
    for (const Entry& entry : frame.entries) {
        if (entry.kind == Kind::Activity || entry.kind == Kind::Failed) ++found_;
        if (entry.kind == Kind::Archive) ++containers_;
    }
    frame.archive = std::move(archive);
    frames_.push_back(std::move(frame));
    return false;
}

bool SourceWalk::Step(Frame& frame, SourceFile& file) {
    const Entry entry = frame.entries[frame.position++];
    std::string display = frame.display + ShownShort(entry.name);
    if (frame.archive && frame.archive->Entries()[entry.entry].failure)
        display =
            frame.display.substr(0, frame.display.size() - 1) + ", entry " + std::to_string(entry.entry + 1);
    switch (entry.kind) {
        case Kind::Other:
            ++passedOver_;
            CountPassedOver(passedOverKinds_, entry.name);
            return false;
        case Kind::Failed:
            file.name = display;
            file.failure = entry.failure;
            return true;
        case Kind::Activity:
            file.name = display;
            if (frame.archive) {
                file.archive = frame.archive;
                file.entry = entry.entry;
            } else {
                file.path = frame.folder + "/" + entry.name;
            }
            return true;
        case Kind::Folder: --containers_; return EnterFolder(frame.folder + "/" + entry.name, display, file);
        case Kind::Archive: --containers_; break;
    }
    if (!frame.archive) {
        Result<std::shared_ptr<ZipArchive>> archive = ZipArchive::OpenFile(frame.folder + "/" + entry.name);
        if (!archive) return Fail(display, std::move(archive).Error(), file);
        if (budget_) budget_->Allow((*archive)->Size());
        return EnterArchive(std::move(*archive), display, 1);
    }
    if (frame.depth >= ARCHIVE_DEPTH_LIMIT)
        return Fail(display, Failure{FailureKind::TooLarge, "archives nested too deep"}, file);
    // An archive inside an archive is unpacked into memory, within the limit of any entry.
    auto bytes = std::make_shared<std::string>();
    // Its bytes spend the import's budget; the walk holds the readers' lock, so it never
    // waits for memory.
    WorkMeter meter;
    meter.budget = budget_;
    if (Result<> read = frame.archive->Read(frame.archive->Entries()[entry.entry], limit_, *bytes, meter);
        !read)
        return Fail(display, std::move(read).Error(), file);
    const int depth = frame.depth + 1;
    Result<std::shared_ptr<ZipArchive>> inner = ZipArchive::OpenBytes(std::move(bytes));
    if (!inner) return Fail(display, std::move(inner).Error(), file);
    return EnterArchive(std::move(*inner), display, depth);
}
