// Any bytes as a database file. What must hold:
// - a file the header refuses (not "FLG", not version "100", more runs than the table
//   keeps) gives its one message and leaves the table, the view settings and the live
//   memory blocks as they were;
// - a file that opens holds as many runs as it has records, and saves back as exactly the
//   bytes the load took (each record padded with zeros where the file cut it short); the
//   saved file loads again to the same runs and settings;
// - a load that runs out of memory part way gives its message, frees every block it made
//   and leaves the empty-database state;
// and every way out leaves the arrow cursor.
#include "db/database.h"

#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "platform/scripted/scripted_user.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

constexpr std::size_t HEADER = 12;
constexpr std::size_t RECORD = 277;

// The header and the records the format takes from bytes, each padded to full length.
std::string AsRead(const std::string& bytes) {
    std::string out = bytes.substr(0, HEADER);
    out.resize(HEADER, '\0');
    for (std::size_t at = HEADER; at < bytes.size() && bytes[at] == '*'; at += RECORD) {
        std::string record = bytes.substr(at, RECORD);
        record.resize(RECORD, '\0');
        out += record;
    }
    return out;
}

// The message that refuses the file, or "" when it opens.
std::string Refusal(const std::string& bytes) {
    if (bytes.compare(0, 3, "FLG") != 0) return "File is not a Footlog database file.";
    if (bytes.size() < 6 || bytes.compare(3, 3, "100") != 0)
        return "Footlog database file is from a different version or is corrupt.";
    if ((AsRead(bytes).size() - HEADER) / RECORD > MAX_RUNS)
        return "This database holds more than 1000 runs, which is more than Footlog can keep. The file was "
               "not "
               "opened.";
    return "";
}

// The table as it stands, byte for byte as a save would write each run.
struct Snapshot {
    ViewSettings settings;
    std::vector<std::string> runs;
    bool operator==(const Snapshot& other) const {
        return std::memcmp(&settings, &other.settings, sizeof settings) == 0 && runs == other.runs;
    }
};

std::string BlockBytes(HGLOBAL block, int size) {
    std::string bytes(static_cast<std::size_t>(size), '\0');
    FUZZ_CHECK(GlobalSize(block) == static_cast<DWORD>(size));
    const void* data = GlobalLock(block);
    FUZZ_CHECK(data != nullptr);
    std::memcpy(bytes.data(), data, bytes.size());
    GlobalUnlock(block);
    return bytes;
}

Snapshot Take() {
    Snapshot s{viewSettings, {}};
    for (int i = 0; i <= lastRun; ++i) {
        const RunEntry& run = RunTable[i];
        std::string bytes = BlockBytes(run.dateBlock, DATE_BLOCK_SIZE);
        bytes.append(reinterpret_cast<const char*>(&run.miles), sizeof run.miles);
        bytes.append(reinterpret_cast<const char*>(&run.seconds), sizeof run.seconds);
        bytes.append(reinterpret_cast<const char*>(&run.kind), sizeof run.kind);
        bytes += BlockBytes(run.notesBlock, NOTES_BLOCK_SIZE);
        s.runs.push_back(bytes);
    }
    return s;
}

Result<> Load(const std::string& path) {
    std::snprintf(databasePath, sizeof databasePath, "%s", path.c_str());
    scripted::Reset();
    return LoadDatabase();
}

// A failed load says why and leaves the box and the beep to the window.
bool FailedWith(const Result<>& loaded, const std::string& text) {
    return !loaded && loaded.Reason() == text && scripted::ShownBoxes().empty() && scripted::Beeps().empty();
}

void CloseTable(int blocksBefore) {
    FreeRunTable();
    lastRun = -1;
    FUZZ_CHECK(scripted::LiveBlocks() == blocksBefore);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();
    static const std::string file = fuzz::ScratchPath("input.flg");
    static const std::string saved = fuzz::ScratchPath("saved.flg");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFile(file, bytes);

    const int blocksBefore = scripted::LiveBlocks();
    lastRun = -1;
    // Settings no file of the format could leave behind unless it says so.
    const ViewSettings before{-7, -7, -7};
    viewSettings = before;

    const Result<> loaded = Load(file);
    FUZZ_CHECK(scripted::CurrentCursor() == "arrow");
    if (const std::string refusal = Refusal(bytes); !refusal.empty()) {
        FUZZ_CHECK(FailedWith(loaded, refusal));
        FUZZ_CHECK(lastRun == -1);
        FUZZ_CHECK(std::memcmp(&viewSettings, &before, sizeof before) == 0);
        FUZZ_CHECK(scripted::LiveBlocks() == blocksBefore);
        return 0;
    }
    FUZZ_CHECK(loaded);
    FUZZ_CHECK(scripted::ShownBoxes().empty());
    const std::string expected = AsRead(bytes);
    FUZZ_CHECK(lastRun + 1 == static_cast<int>((expected.size() - HEADER) / RECORD));
    FUZZ_CHECK(scripted::LiveBlocks() == blocksBefore + 2 * (lastRun + 1));

    std::snprintf(databasePath, sizeof databasePath, "%s", saved.c_str());
    FUZZ_CHECK(SaveDatabase());
    FUZZ_CHECK(fuzz::ReadFile(saved) == expected);
    const Snapshot first = Take();
    CloseTable(blocksBefore);

    viewSettings = before;
    FUZZ_CHECK(Load(saved));
    FUZZ_CHECK(Take() == first);
    CloseTable(blocksBefore);

    // The same file with one of its block allocations failing, which one chosen by the
    // file's size: the load gives up, frees what it made and leaves the empty state.
    const int allocations = 2 * static_cast<int>(first.runs.size());
    if (allocations == 0) return 0;
    scripted::Reset();
    scripted::FailAllocation(1 + static_cast<int>(size % static_cast<std::size_t>(allocations)));
    std::snprintf(databasePath, sizeof databasePath, "%s", file.c_str());
    FUZZ_CHECK(FailedWith(LoadDatabase(), "Not Enough memory available to load file."));
    FUZZ_CHECK(lastRun == -1);
    FUZZ_CHECK(scripted::LiveBlocks() == blocksBefore);
    FUZZ_CHECK(scripted::CurrentCursor() == "arrow");
    FUZZ_CHECK(databaseOpen == 0);
    return 0;
}
