// The All Years dialog, filled once when it opens, from the log as it stands: the open
// database with its unsaved runs and the year databases beside it.
#include "years/years_dialog.h"

#include <string>

#include "res/dialogs/all_years_template.h"
#include "state/fixed_pitch_list.h"
#include "years/years_figures.h"

namespace {

using namespace all_years_dialog;

// The lists' fixed-pitch font, so that the columns line up; it lives as long as the dialog.
HFONT listFont;

void AddLine(HWND dialog, int list, const std::string& line) {
    SendDlgItemMessage(dialog, list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void FillLists(HWND dialog) {
    const YearsLog log = ReadOpenLog();
    const YearsSummary summary = SumYears(log);
    for (const YearFigures& row : summary.years) AddLine(dialog, YEAR_LIST, FormatYearLine(row));
    AddLine(dialog, YEAR_LIST, FormatYearLine(summary.lifetime));
    // A database that could not be read is named under the years it is missing from.
    for (const std::string& reason : log.leftOut) {
        std::string shown(reason.size() + 1, '\0');
        FileNameToAnsi(reason.c_str(), shown.data(), static_cast<UINT>(shown.size()));
        AddLine(dialog, YEAR_LIST, "Left out: " + std::string(shown.c_str()));
    }
    for (int d = 0; d < RECORD_DISTANCES; ++d) AddLine(dialog, RECORD_LIST, FormatRecordLine(summary, d));
}

}  // namespace

BOOL ALLYEARSDIALOGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            listFont = SetUpFixedPitchLists(
                dialog, {{YEAR_LIST, YEAR_HEADS, YearLineHeads(), YEAR_LINE_HEAD_COUNT},
                         {RECORD_LIST, RECORD_HEADS, RecordLineHeads(), RECORD_LINE_HEAD_COUNT}});
            FillLists(dialog);
            return TRUE;
        case WM_DESTROY: DeleteListFont(listFont); return TRUE;
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
            EndDialog(dialog, 0);
            return TRUE;
        default: return FALSE;
    }
}
