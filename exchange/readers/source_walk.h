// The activity files a list of sources holds, one after the other: a source is a file, a
// folder (read recursively) or a .zip archive (zips and folders inside it opened too).
//
// The walk lists a folder or an archive when it comes to it and hands out descriptions,
// not bytes, so a runner's whole archive costs the memory of a listing; the bytes of each
// file are read by whoever takes it (LoadSourceFile), on any thread. The order is fixed:
// sources as given, a folder's entries and an archive's in the byte order of their names,
// depth first, so the same archive, unpacked or not, gives the same files in the same order.
//
// Inside folders and archives only activity files are taken, by name (.fit, .gpx, .tcx,
// .csv, .json, .xml, each maybe with .gz, case ignored): the others are passed over and counted, hidden
// entries (a name starting with '.') are skipped. A source named by the user is taken
// whatever its name. Nothing found in an archive is ever written to disk.
//
// A walk stays inside what it was given: a link in a folder is followed only when what it
// leads to lies inside the folder named, each folder is entered once, and the system's own
// folders (/proc, /sys, /dev) never, so that a link to / cannot walk the whole machine.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/readers/passed_over.h"
#include "exchange/readers/source_limit.h"
#include "exchange/readers/work_budget.h"
#include "values/result.h"

class ZipArchive;

// How deep archives may lie inside archives (the outermost is 1).
constexpr int ARCHIVE_DEPTH_LIMIT = 3;

// Whether a name inside a folder or an archive is one of an activity file.
bool IsActivityFileName(std::string_view name);
bool IsZipName(std::string_view name);

// One activity file of a source, described; LoadSourceFile reads its bytes.
struct SourceFile {
    // How reports name it: the path as the user gave it, then the names inside it
    // ("export.zip/2019/run.fit.gz"), control characters shown as '?'.
    std::string name;
    // The user named this file; it was not found in a folder or an archive.
    bool named = false;
    // Which of the walk's paths it came from, counted from 0.
    std::size_t source = 0;
    // Why it cannot be read, when that is known from the listing already (a damaged or
    // foreign archive, an entry named outside its archive, archives nested too deep).
    std::optional<Failure> failure;
    // Where its bytes are: a file on disk, or an entry of an archive.
    std::string path;
    std::shared_ptr<const ZipArchive> archive;
    std::size_t entry = 0;
};

// Why an entry of an archive cannot be an activity file, told from its first bytes (and
// those of the gzip inside it) before it is unpacked in full: a leaf of a bomb costs its
// first kilobytes only. Done when it may be one, and for a file on disk.
Result<> SniffSourceFile(const SourceFile& file, std::size_t limit = SOURCE_SIZE_LIMIT);
// Reads the file's bytes, never more than limit: done, or why not ("too large", "cannot be
// opened: ..."). What it reads and unpacks is told to meter. Safe to call from several
// threads at once.
Result<> LoadSourceFile(const SourceFile& file, std::string& bytes, std::size_t limit = SOURCE_SIZE_LIMIT,
                        const WorkMeter& meter = {});

class SourceWalk {
public:
    // Paths as the system names them.
    explicit SourceWalk(std::vector<std::string> paths, std::size_t limit = SOURCE_SIZE_LIMIT);
    // An archive held in memory, as if it were a source named name (for tests and fuzzing).
    static SourceWalk OfArchive(std::string bytes, std::string name, std::size_t limit = SOURCE_SIZE_LIMIT);
    ~SourceWalk();
    SourceWalk(SourceWalk&&) noexcept;
    SourceWalk& operator=(SourceWalk&&) = delete;

    // The next activity file in order; false when there are no more. One caller at a time
    // (a pool of readers calls it under their lock).
    bool Next(SourceFile& file);
    // The import's budget, which the archives read from disk add to and the archives
    // unpacked inside archives spend; none by default.
    void SetBudget(WorkBudget* budget) { budget_ = budget; }

    // Readable from any thread while the walk goes on:
    // the activity files listed so far (at the end, the number Next gave);
    std::size_t Found() const { return found_.load(std::memory_order_relaxed); }
    // the other files passed over so far;
    std::size_t PassedOver() const { return passedOver_.load(std::memory_order_relaxed); }
    // and whether every source is listed, so that Found() will not grow any more.
    bool Listed() const { return listed_.load(std::memory_order_relaxed); }
    // What the files passed over were; read only when the walk has ended.
    const PassedOverKinds& PassedOverKindsFound() const { return passedOverKinds_; }

    // What the walk is inside of (public for the helpers of its source file only).
    struct Frame;

private:
    // Each of these returns true when it made file (a file to read, or one that fails
    // because a folder or an archive cannot be opened), false when it only listed a folder
    // or an archive, or passed something over.
    bool Start(const std::string& path, SourceFile& file);
    bool Step(Frame& frame, SourceFile& file);
    bool EnterFolder(const std::string& path, const std::string& display, SourceFile& file);
    bool EnterArchive(std::shared_ptr<const ZipArchive> archive, const std::string& display, int depth);
    bool Fail(const std::string& display, Failure failure, SourceFile& file);
    bool Made(SourceFile& file);

    std::vector<std::string> paths_;
    std::size_t nextPath_ = 0;
    std::size_t limit_;
    std::vector<Frame> frames_;
    WorkBudget* budget_ = nullptr;
    // The folder the user named, as the system resolves it: no link leads out of it.
    std::string root_;
    // The folders entered, so that a link back up the tree cannot loop.
    std::set<std::pair<dev_t, ino_t>> visited_;
    std::shared_ptr<const std::string> heldArchive_;
    // Folders and archives listed but not yet entered: while there are any, Found() grows.
    std::size_t containers_ = 0;
    std::atomic<std::size_t> found_{0}, passedOver_{0};
    std::atomic<bool> listed_{false};
    PassedOverKinds passedOverKinds_;
};
