// Import Runs, Export Runs and activity files dropped on the main window. The runs come in
// like typed ones: in memory, sorted by date, saved by the next Save.
#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "entry/calendar.h"
#include "exchange/table/export.h"
#include "exchange/table/import.h"
#include "exchange/table/summary.h"
#include "state/shell.h"

namespace {

// Room for the folder and the names of many chosen files.
constexpr int CHOSEN_FILES_SIZE = 32768;
constexpr int CSV_NAME_SIZE = DATABASE_PATH_SIZE;

char chosenFiles[CHOSEN_FILES_SIZE];
char csvName[CSV_NAME_SIZE];
// Like the database's record, each of these is filled once and then remembers the file
// and filter chosen last.
OPENFILENAME importRecord;
OPENFILENAME exportRecord;

void FillRecords(HWND window) {
    if (importRecord.lStructSize != 0) return;
    importRecord.lStructSize = sizeof(OPENFILENAME);
    importRecord.hwndOwner = window;
    importRecord.lpstrFilter =
        "Activity files (*.gpx *.tcx *.fit *.csv *.gz)\0*.gpx;*.tcx;*.fit;*.csv;*.gz\0";
    importRecord.lpstrFile = chosenFiles;
    importRecord.nMaxFile = CHOSEN_FILES_SIZE;
    importRecord.Flags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    exportRecord.lStructSize = sizeof(OPENFILENAME);
    exportRecord.hwndOwner = window;
    exportRecord.lpstrFilter = "CSV files (*.csv)\0*.csv\0";
    exportRecord.lpstrFile = csvName;
    exportRecord.nMaxFile = CSV_NAME_SIZE;
    exportRecord.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    exportRecord.lpstrDefExt = "csv";
}

std::string Shown(const char* path) {
    std::string text(std::strlen(path) * 3 + 1, '\0');
    text.resize(FileNameToAnsi(path, text.data(), static_cast<UINT>(text.size())));
    return text;
}

// The paths of the Open dialog's answer: one path, or a folder followed by names.
std::vector<std::string> ChosenPaths() {
    std::vector<std::string> texts;
    for (const char* p = chosenFiles; *p && p < chosenFiles + CHOSEN_FILES_SIZE; p += std::strlen(p) + 1)
        texts.emplace_back(p);
    if (texts.size() <= 1) return texts;
    std::vector<std::string> paths;
    const std::string folder = texts[0] == "/" ? "" : texts[0];
    for (std::size_t i = 1; i < texts.size(); ++i) paths.push_back(folder + "/" + texts[i]);
    return paths;
}

void Import(HWND window, const std::vector<std::string>& paths,
            const std::vector<std::string>& notActivities) {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ImportReport report = ImportFiles(paths, {});
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (report.tooMany) {
        ShowError(TOO_MANY_RUNS_TO_IMPORT);
        return;
    }
    if (report.noMemory) {
        ShowError("Not Enough memory available.");
        return;
    }
    for (const std::string& path : notActivities) {
        SourceReport& source = report.sources.emplace_back();
        source.path = path;
        source.failure = "not an activity file";
        ++report.failed;
    }
    SortRunsByDate();
    InvalidateMain(window);
    // Paths are the file system's bytes; the box shows them in the program's code page.
    for (SourceReport& source : report.sources) source.path = Shown(source.path.c_str());
    const std::string summary = ImportSummary(report);
    MessageBox(window, summary.c_str(), Shown(databasePath).c_str(), MB_OK | MB_ICONASTERISK);
}

}  // namespace

void ImportCommand(HWND window) {
    FillRecords(window);
    if (!GetOpenFileName(&importRecord)) return;
    Import(window, ChosenPaths(), {});
}

void ExportCommand(HWND window) {
    FillRecords(window);
    if (!GetSaveFileName(&exportRecord)) return;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const bool written = ExportRunsCsv(csvName);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!written) ShowError("The runs could not be written to this file.");
}

void ImportDropped(HWND window, const std::vector<std::string>& paths) {
    if (!databaseOpen) {
        ShowError("Open or create a database first, then drop activity files on it.");
        return;
    }
    std::vector<std::string> activities, others;
    for (const std::string& path : paths) (IsActivityFile(path) ? activities : others).push_back(path);
    Import(window, activities, others);
}
