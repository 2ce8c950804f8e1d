// Import Runs, Import Folder, Export Runs and activity files, folders and archives dropped
// on the main window. The runs come in like typed ones: in memory, sorted by date, saved by
// the next Save. What an import did is told in a dialog of its own: a line of counts above
// a list of every skipped run and every file that could not be read, with the reason. Runs
// that would take the database past its 1000 runs go, as the user chooses, one year into
// it or each year into a database of its own beside it.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/import_progress.h"
#include "app/import_years.h"
#include "entry/calendar.h"
#include "exchange/table/export.h"
#include "exchange/table/import.h"
#include "exchange/table/summary.h"
#include "res/dialogs/import_summary_template.h"
#include "state/shell.h"

namespace {

using namespace import_summary_dialog;

// Room for the folder and the names of many chosen files.
constexpr int CHOSEN_FILES_SIZE = 32768;
// A folder's path as the file system allows it.
constexpr int CHOSEN_FOLDER_SIZE = 4096;
constexpr int CSV_NAME_SIZE = DATABASE_PATH_SIZE;

constexpr char NO_MEMORY_TO_IMPORT[] = "Nothing was imported: Not Enough memory available.";

char chosenFiles[CHOSEN_FILES_SIZE];
char chosenFolder[CHOSEN_FOLDER_SIZE];
char csvName[CSV_NAME_SIZE];
// What the summary dialog shows, for the life of one dialog.
ImportSummary shownSummary;
std::string summaryCaption;
// Like the database's record, each of these is filled once and then remembers the file
// and filter chosen last.
OPENFILENAME importRecord;
OPENFILENAME folderRecord;
OPENFILENAME exportRecord;

void FillRecords(HWND window) {
    if (importRecord.lStructSize != 0) return;
    importRecord.lStructSize = sizeof(OPENFILENAME);
    importRecord.hwndOwner = window;
    importRecord.lpstrFilter =
        "Activity files, exports and archives (*.gpx *.tcx *.fit *.csv *.gz *.json *.xml *.zip)\0"
        "*.gpx;*.tcx;*.fit;*.csv;*.gz;*.json;*.xml;*.zip\0";
    importRecord.lpstrFile = chosenFiles;
    importRecord.nMaxFile = CHOSEN_FILES_SIZE;
    importRecord.lpstrTitle = "Import Runs";
    importRecord.Flags = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    folderRecord.lStructSize = sizeof(OPENFILENAME);
    folderRecord.hwndOwner = window;
    folderRecord.lpstrFile = chosenFolder;
    folderRecord.nMaxFile = CHOSEN_FOLDER_SIZE;
    folderRecord.lpstrTitle = "Import Folder";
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

void ShowSummary(HWND window, ImportSummary summary, const std::string& caption) {
    shownSummary = std::move(summary);
    summaryCaption = caption;
    RunDialog(window, "ImportSummary", IMPORTSUMMARYPROC);
    shownSummary = {};
}

// The files of a drop that are no source of runs fail as such, beside the sources.
void AddNotSources(std::vector<SourceReport>& sources, int& failed,
                   const std::vector<std::string>& notSources) {
    for (const std::string& path : notSources) {
        SourceReport& source = sources.emplace_back();
        source.path = path;
        source.failure = "not an activity file";
        ++failed;
    }
}

// Paths are the file system's bytes; the dialog shows them in the program's code page.
void ShowPaths(std::vector<SourceReport>& sources) {
    for (SourceReport& source : sources) source.path = Shown(source.path.c_str());
}

// The runs are in the table: sorted in, shown, and summed up.
void ShowImported(HWND window, ImportReport report, const std::vector<std::string>& notSources) {
    // The summary follows only runs that are in the table.
    if (report.outcome == ImportOutcome::NoMemory) {
        ShowError(NO_MEMORY_TO_IMPORT);
        return;
    }
    AddNotSources(report.sources, report.failed, notSources);
    SortRunsByDate();
    InvalidateMain(window);
    ShowPaths(report.sources);
    ShowSummary(window, SummarizeImport(report), Shown(databasePath));
}

// A database's line of a per-year import, as flgtool prints it, by the database's name.
std::string YearLine(const YearReport& year) {
    const std::string name = Shown(year.path.substr(year.path.find_last_of('/') + 1).c_str());
    if (!year.failure.empty()) return name + ": nothing imported: " + Shown(year.failure.c_str());
    if (year.tooMany) return name + ": nothing imported: more than 1000 runs";
    return name + ": " + std::to_string(year.imported) + " imported, " + std::to_string(year.skipped) +
           " skipped" + (year.created ? ", created" : "");
}

// One database per year, beside the open one, which stays as it is. The summary gives
// each database's line first, then what was skipped or could not be read.
void ImportEachYear(HWND window, const ImportRead& read, const std::string& pattern,
                    const std::vector<std::string>& notSources) {
    PerYearReport perYear = ImportPerYearWithProgress(window, read, pattern);
    // The user who cancelled knows that no database was written.
    if (perYear.totals.outcome == ImportOutcome::Cancelled) return;
    if (perYear.totals.outcome != ImportOutcome::Done) {
        ShowError(NO_MEMORY_TO_IMPORT);
        return;
    }
    ImportReport report = std::move(perYear.totals);
    AddNotSources(report.sources, report.failed, notSources);
    ShowPaths(report.sources);
    ImportSummary summary = SummarizeImport(report);
    std::vector<std::string> lines;
    for (const YearReport& year : perYear.years) lines.push_back(YearLine(year));
    summary.lines.insert(summary.lines.begin(), lines.begin(), lines.end());
    ShowSummary(window, std::move(summary), "Import Runs: one database per year");
}

// The runs found would take the open database past its 1000 runs: the user chooses a year
// for it, one database per year beside it, or nothing.
void ImportWhatFits(HWND window, const ImportRead& read, const std::vector<std::string>& notSources) {
    const std::map<int, int> years = RunsPerYear(read, {});
    const std::string pattern = YearPatternBeside(databasePath);
    if (years.empty() || !IsYearPattern(pattern)) {
        ShowError(TOO_MANY_RUNS_TO_IMPORT);
        return;
    }
    const YearsChoice choice = AskWhereRunsGo(window, years, pattern);
    if (choice.answer == YearsChoice::PerYear) {
        ImportEachYear(window, read, pattern, notSources);
        return;
    }
    if (choice.answer != YearsChoice::OneYear) return;
    ImportOptions oneYear;
    oneYear.fromDate = choice.year * 10000 + 101;
    oneYear.toDate = choice.year * 10000 + 1231;
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ImportReport report = ImportInto(read, oneYear);
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (report.outcome == ImportOutcome::TooMany) {
        const std::string text = "The runs of " + std::to_string(choice.year) +
                                 " would give more than 1000 runs, which is more than Footlog can keep. "
                                 "Nothing was imported.";
        ShowError(text.c_str());
        return;
    }
    ShowImported(window, std::move(report), notSources);
}

void Import(HWND window, const std::vector<std::string>& paths, const std::vector<std::string>& notSources) {
    const ImportRead read = ReadWithProgress(window, paths);
    // The user who cancelled knows that nothing was imported; the table is as it was.
    if (read.outcome == ImportOutcome::Cancelled) return;
    if (read.outcome != ImportOutcome::Done) {
        ShowError(NO_MEMORY_TO_IMPORT);
        return;
    }
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    ImportReport report = ImportInto(read, {});
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (report.outcome == ImportOutcome::TooMany) {
        ImportWhatFits(window, read, notSources);
        return;
    }
    ShowImported(window, std::move(report), notSources);
}

}  // namespace

BOOL IMPORTSUMMARYPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowText(dialog, summaryCaption.c_str());
            SetDlgItemText(dialog, COUNTS_TEXT, shownSummary.counts.c_str());
            for (const std::string& line : shownSummary.lines)
                SendDlgItemMessage(dialog, SKIPPED_LIST, LB_ADDSTRING, 0,
                                   reinterpret_cast<LPARAM>(line.c_str()));
            // Nothing skipped and every file read: the counts say all.
            if (shownSummary.lines.empty()) ShowWindow(GetDlgItem(dialog, SKIPPED_LIST), SW_HIDE);
            return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
            EndDialog(dialog, IDOK);
            return TRUE;
        default: return FALSE;
    }
}

void ImportCommand(HWND window) {
    FillRecords(window);
    if (!GetOpenFileName(&importRecord)) return;
    Import(window, ChosenPaths(), {});
}

void ImportFolderCommand(HWND window) {
    FillRecords(window);
    if (!GetOpenFolderName(&folderRecord)) return;
    Import(window, {chosenFolder}, {});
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
    // Folders and archives dropped are sources as much as activity files are.
    std::vector<std::string> sources, others;
    for (const std::string& path : paths) (IsImportSource(path) ? sources : others).push_back(path);
    Import(window, sources, others);
}
