// WINDOWPROC, the hub of the program: creation and destruction of the main window, its
// size, erasing and painting, and the dispatch of menu commands and dropped files.
#include "app/main_window.h"

#include <cstring>

#include "app/commands.h"
#include "app/file_dialog_record.h"
#include "app/menu_state.h"
#include "db/database.h"
#include "entry/calendar.h"
#include "print/print_job.h"
#include "state/display_unit.h"
#include "state/shell.h"
#include "stats/browse.h"
#include "visuals/background.h"
#include "visuals/graph.h"
#include "visuals/graph_words.h"
#include "visuals/years_graph.h"
#include "years/years_dialog.h"
#include "years/years_lines.h"

namespace {

void OnCreate(HWND window) {
    Ctl3dRegister(appInstance);
    Ctl3dAutoSubclass(appInstance);
    FillFileDialogRecord(window);
    DragAcceptFiles(window, TRUE);
    ResetDatabaseState(window);
    LoadBackground(window);
    // A single character is no path; anything longer is opened as File, Open would, a
    // missing file with the offer to create it.
    if (std::strlen(databasePath) < 2) return;
    OpenDatabasePath(window);
}

void OnDestroy(HWND window) {
    DragAcceptFiles(window, FALSE);
    Ctl3dUnregister(appInstance);
    PostQuitMessage(0);
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    PaintBackground(dc, &paint.rcPaint);
    UpdateMenuState(window);
    if (databaseOpen == 1) {
        // The Years Graph shows the log as it stands: read afresh at every paint.
        if (currentGraph == YEARS_GRAPH) PrepareYearsGraph();
        DrawGraph(dc, clientWidth, clientHeight, currentGraph, 0);
    }
    // What the window shows, for a screen reader: the graph in words, or nothing.
    SetAccessibleName(window, databaseOpen == 1 ? GraphName(currentGraph).c_str() : "");
    SetAccessibleDescription(window, databaseOpen == 1 ? DescribeGraph(currentGraph).c_str() : "");
    EndPaint(window, &paint);
}

void ChooseGraph(HWND window, std::uint8_t graph) {
    currentGraph = graph;
    InvalidateMain(window);
}

// Every view follows the unit at its next drawing; the window's graph at once.
void ChooseUnit(HWND window, std::int16_t unit) {
    displayUnit = unit;
    InvalidateMain(window);
}

void OnCommand(HWND window, UINT command) {
    if (!CommandAvailable(command)) return;
    switch (command) {
        case CMD_OPEN: OpenCommand(window); break;
        case CMD_CLOSE: CloseCommand(window); break;
        case CMD_EXIT: PostMessage(window, WM_CLOSE, 0, 0); break;
        case CMD_CALENDAR:
            RunDialog(window, "Calendar", CALENDARDIALOGPROC);
            InvalidateMain(window);
            break;
        case CMD_HELP_INDEX: WinHelp(window, "footlog.hlp", HELP_INDEX, 0); break;
        case CMD_ABOUT: RunDialog(window, "AboutBox", ABOUTDIALOGPROC); break;
        case CMD_SAVE_AS: SaveAsCommand(window); break;
        case CMD_IMPORT_RUNS: ImportCommand(window); break;
        case CMD_IMPORT_FOLDER: ImportFolderCommand(window); break;
        case CMD_EXPORT_RUNS: ExportCommand(window); break;
        case CMD_DISTANCE_GRAPH: ChooseGraph(window, 3); break;
        case CMD_LAPSE_GRAPH: ChooseGraph(window, 2); break;
        case CMD_PACE_GRAPH: ChooseGraph(window, 1); break;
        case CMD_YEARS_GRAPH: ChooseGraph(window, YEARS_GRAPH); break;
        case CMD_MILES: ChooseUnit(window, DISPLAY_MILES); break;
        case CMD_KILOMETRES: ChooseUnit(window, DISPLAY_KILOMETRES); break;
        case CMD_BROWSE: RunDialog(window, "Browse", BROWSEDIALOGPROC); break;
        case CMD_CONFIGURE: ConfigureCommand(window); break;
        case CMD_STATISTICS: StatisticsCommand(window); break;
        case CMD_ALL_YEARS: RunDialog(window, "AllYears", ALLYEARSDIALOGPROC); break;
        case CMD_PRINT_GRAPH: PrintJob(window, 1); break;
        case CMD_PRINT_STATISTICS: PrintJob(window, 2); break;
        case CMD_PRINT_LIST: PrintJob(window, 3); break;
        case CMD_PRINT_YEARS: PrintJob(window, 4); break;
        case CMD_HELP_ON_HELP: WinHelp(window, "footlog.hlp", HELP_HELPONHELP, 0); break;
        case CMD_LEGALESE: RunDialog(window, "Legalese", LEGALPROC); break;
        default: break;
    }
}

}  // namespace

LRESULT WINDOWPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: OnCreate(window); return 0;
        case WM_DESTROY: OnDestroy(window); return 0;
        case WM_SIZE:
            clientWidth = static_cast<std::int16_t>(LOWORD(lParam));
            clientHeight = static_cast<std::int16_t>(HIWORD(lParam));
            return 0;
        case WM_ERASEBKGND:
            // The tiles cover whatever is painted. Without a tile (a depth that has none, or
            // one that could not be made) the class brush erases, so no stale pixels show.
            if (backgroundBitmap) return 0;
            return DefWindowProc(window, message, wParam, lParam);
        case WM_SYSCOLORCHANGE: Ctl3dColorChange(); return 0;
        case WM_PAINT: OnPaint(window); return 0;
        case WM_COMMAND:
            // Save reports whether the runs reached the disk, for "Save then quit".
            if (LOWORD(wParam) == CMD_SAVE) return CommandAvailable(CMD_SAVE) ? SaveCommand() : 0;
            OnCommand(window, LOWORD(wParam));
            return 0;
        case WM_DROPFILES: DropCommand(window, reinterpret_cast<HDROP>(wParam)); return 0;
        case WM_CLOSE: CloseMainWindow(window); return 0;
        case WM_QUERYENDSESSION: return QueryEndSession(window);
        default: return DefWindowProc(window, message, wParam, lParam);
    }
}
