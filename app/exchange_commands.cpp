// Import Runs, Export Runs and activity files dropped on the main window. The runs come in
// like typed ones: in memory, sorted by date, saved by the next Save. What an import did is
// told in a dialog of its own: a line of counts above a list of every skipped run and every
// file that could not be read, with the reason.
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

constexpr int COUNTS_TEXT = 101;
constexpr int SKIPPED_LIST = 102;

char chosenFiles[CHOSEN_FILES_SIZE];
char csvName[CSV_NAME_SIZE];
// What the summary dialog shows, for the life of one dialog.
ImportSummary shownSummary;
std::string summaryCaption;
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
    importRecord.lpstrTitle = "Import Runs";
    importRecord.Flags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    exportRecord.lStructSize = sizeof(OPENFILENAME);
    exportRecord.hwndOwner = window;
    exportRecord.lpstrFilter = "CSV files (*.csv)\0*.csv\0";
    exportRecord.lpstrFile = csvName;
    exportRecord.nMaxFile = CSV_NAME_SIZE;
    exportRecord.lpstrTitle = "Export Runs";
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

// The database's own name with ".csv" in place of its extension, in its folder: what
// Export offers to write.
void OfferCsvName() {
    std::string name = databasePath;
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) name.resize(dot);
    name += ".csv";
    if (databasePath[0] == '\0' || name.size() >= sizeof csvName) name.clear();
    std::memcpy(csvName, name.c_str(), name.size() + 1);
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
    // The summary follows only runs that are in the table.
    if (report.noMemory) {
        ShowError("Nothing was imported: Not Enough memory available.");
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
    // Paths are the file system's bytes; the dialog shows them in the program's code page.
    for (SourceReport& source : report.sources) source.path = Shown(source.path.c_str());
    shownSummary = SummarizeImport(report);
    summaryCaption = Shown(databasePath);
    RunDialog(window, "ImportSummary", IMPORTSUMMARYPROC);
    shownSummary = {};
}

}  // namespace

BOOL IMPORTSUMMARYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, summaryCaption.c_str());
            SetDlgItemText(dialog, COUNTS_TEXT, shownSummary.counts.c_str());
            for (const std::string& line : shownSummary.lines)
                SendDlgItemMessage(dialog, SKIPPED_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
            // Nothing skipped and every file read: the counts say all.
            if (shownSummary.lines.empty()) ShowWindow(GetDlgItem(dialog, SKIPPED_LIST), SW_HIDE);
            return TRUE;
        case WM_SYSCOLORCHANGE:
            Ctl3dColorChange();
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
            EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
    }
}

void ImportCommand(HWND window) {
    FillRecords(window);
    if (!GetOpenFileName(&importRecord)) return;
    Import(window, ChosenPaths(), {});
}

void ExportCommand(HWND window) {
    FillRecords(window);
    OfferCsvName();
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
