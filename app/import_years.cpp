// The dialog that lists the years of an import too big for the open database: import the
// year chosen into it, make one database per year beside it, or leave everything as it is.
#include "app/import_years.h"

#include <cstring>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/import_progress.h"
#include "exchange/table/import.h"
#include "res/dialogs/import_years_template.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

using namespace import_years_dialog;

// What the dialog shows and answers, for the life of one dialog.
std::vector<std::pair<int, int>> shownYears;
std::string shownPattern;
YearsChoice chosen;

// Counts are written in plain digits, as every message of the program writes them.
std::string Runs(int count) { return std::to_string(count) + (count == 1 ? " run" : " runs"); }

// The database of a year, by its name alone, shown in the program's code page.
std::string NameOfYear(int year) {
    std::string path = YearPath(shownPattern, year);
    path.erase(0, path.find_last_of('/') + 1);
    char shown[DATABASE_PATH_SIZE];
    FileNameToAnsi(path.c_str(), shown, sizeof shown);
    return shown;
}

void Fill(HWND dialog) {
    int found = 0;
    for (const auto& [year, runs] : shownYears) found += runs;
    const std::string foundText = Runs(found) + " were found: too many for this database, which holds " +
                                  Runs(lastRun + 1) + " and can keep 1000.";
    SetDlgItemText(dialog, FOUND_TEXT, foundText.c_str());
    for (const auto& [year, runs] : shownYears) {
        const std::string line = std::to_string(year) + ": " + Runs(runs);
        SendDlgItemMessage(dialog, YEAR_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    // The newest year is the one a runner most likely keeps in the open database.
    SendDlgItemMessage(dialog, YEAR_LIST, LB_SETCURSEL, shownYears.size() - 1, 0);
    std::string names = NameOfYear(shownYears.front().first);
    if (shownYears.size() > 1) names += " to " + NameOfYear(shownYears.back().first);
    const std::string perYear = names +
                                ", in the folder of this database: made where missing, added to where there. "
                                "This database stays open as it is.";
    SetDlgItemText(dialog, PER_YEAR_TEXT, perYear.c_str());
}

void End(HWND dialog, YearsChoice::Answer answer) {
    chosen = {};
    chosen.answer = answer;
    if (answer == YearsChoice::OneYear) {
        const LRESULT line = SendDlgItemMessage(dialog, YEAR_LIST, LB_GETCURSEL, 0, 0);
        if (line < 0 || static_cast<std::size_t>(line) >= shownYears.size()) {
            MessageBeep(0);  // no year chosen: the dialog stays
            return;
        }
        chosen.year = shownYears[static_cast<std::size_t>(line)].first;
    }
    EndDialog(dialog, answer);
}

}  // namespace

YearsChoice AskWhereRunsGo(HWND window, const std::map<int, int>& runsPerYear, const std::string& pattern) {
    if (runsPerYear.empty()) return {};
    shownYears.assign(runsPerYear.begin(), runsPerYear.end());
    shownPattern = pattern;
    chosen = {};
    RunDialog(window, "ImportYears", IMPORTYEARSPROC);
    shownYears.clear();
    return chosen;
}

BOOL IMPORTYEARSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG: Fill(dialog); return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case ONE_YEAR_BUTTON: End(dialog, YearsChoice::OneYear); return TRUE;
                case YEAR_LIST:
                    // A double click on a year imports it, as its button does.
                    if (HIWORD(wParam) == LBN_DBLCLK) End(dialog, YearsChoice::OneYear);
                    return TRUE;
                case PER_YEAR_BUTTON: End(dialog, YearsChoice::PerYear); return TRUE;
                case IDCANCEL: End(dialog, YearsChoice::Cancel); return TRUE;
                default: return FALSE;
            }
        default: return FALSE;
    }
}
