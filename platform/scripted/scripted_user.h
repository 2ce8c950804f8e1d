// The scripted user: test seams of the layer, so that tests drive the real program
// headless and deterministically. Nothing here is used by the program itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/wintypes.h"

struct DialogTemplate;  // platform/resource.h
struct MenuTemplate;

namespace scripted {

// Puts the layer back into its start state between tests: clears every queue and record,
// forgets injected failures and overrides, destroys leftover windows.
void Reset();

// ---- records ----------------------------------------------------------------------------
struct ShownBox {
    std::string text;  // in the program's own code page (Windows-1252)
    std::string caption;
    UINT style;
    HWND owner;
};
const std::vector<ShownBox>& ShownBoxes();
const std::vector<UINT>& Beeps();            // every MessageBeep type, in order
const std::vector<std::string>& Failures();  // script problems: unanswered boxes, dialogs left open
std::string CurrentCursor();                 // "arrow" or "wait"
std::vector<std::string> OpenedDialogs();    // template names in the order they opened
std::vector<std::string> HelpRequests();     // "footlog.hlp 3" ...

// ---- message boxes ----------------------------------------------------------------------
// The next message box returns this answer without showing. Without a queued answer an MB_OK
// box answers IDOK and any other box records a failure and answers IDNO.
void AnswerNextMessageBox(int answer);
// Answers for AnswerNextMessageBox that are keys: the next box is made for real and the
// key pressed in it, and it answers with the button the key presses (Enter the focused
// default, Esc the box's escape button); a key that presses none records a failure.
constexpr int PRESS_ENTER = -1001;
constexpr int PRESS_ESCAPE = -1002;

// ---- modal and modeless dialogs ---------------------------------------------------------
// A step acts on the open dialog through its real controls.
using Step = std::function<void(HWND dialog)>;
Step Type(int id, const std::string& text);  // replaces the control's text as typed keys
Step Click(int id);                          // a mouse click on a button
Step PressEnter();
Step PressEscape();
// A key pressed and released where the dialog's focus is.
enum class Key { Tab, BackTab, Left, Right, Up, Down, PageUp, PageDown, Home, End, Space, Enter, Escape };
Step Press(Key key);
Step PressKeys(std::vector<Key> keys);
// The close button of the dialog's caption (or the window manager's close command).
Step CloseWindow();
// The id of the dialog's control that has the keyboard focus; 0 for none.
int FocusedId(HWND dialog);
// What an assistive technology learns of a control through the desktop's accessibility
// interface: its name, its role ("push button", "text", "list", "label", "image", "filler" for
// a shape that only lays the dialog out ...) and states.
struct AccessibleFace {
    std::string name;
    std::string role;
    bool enabled = false;
    bool focusable = false;
    bool focused = false;
};
AccessibleFace AccessibleOf(HWND control);
Step ChooseLine(int listId, int index);  // selects a list box line as a click does
Step DoubleClickLine(int listId, int index);
Step Scroll(int scrollBarId, int code, int thumbPos = 0);  // WM_HSCROLL as the bar sends it
Step Inspect(std::function<void(HWND dialog)> check);      // look without acting
// Whether the push button is drawn as the default button (the one Enter presses).
bool DrawnAsDefault(HWND button);

// The next dialog to open (by template name, any case) runs these steps from its own loop,
// after WM_INITDIALOG and its first paint. A modal dialog that is still open when its steps
// are used up is ended with -1 and a failure is recorded, so a test never hangs.
void ScriptDialog(const std::string& templateName, std::vector<Step> steps);

// For tests of the layer itself: these templates are found by name before the program's own
// until the next Reset. They must stay alive while they are in use.
void AddTestDialog(const DialogTemplate& dialog);
void AddTestMenu(const MenuTemplate& menu);

// ---- the main loop ----------------------------------------------------------------------
// Runs when GetMessage finds no message waiting. When the scripted user is active and no
// step is left, GetMessage records a failure and ends the loop as WM_QUIT would.
void WhenIdle(std::function<void()> step);

// ---- common dialogs ---------------------------------------------------------------------
void ChooseFileNext(const std::string& path);  // the next Open or Save As answers this path
// The next Open dialog that allows several files answers these paths, all of one folder.
void ChooseFilesNext(const std::vector<std::string>& paths);
void CancelFileDialogNext();
// The next folder dialog (GetOpenFolderName) answers this folder, or is cancelled.
void ChooseFolderNext(const std::string& path);
void CancelFolderDialogNext();
// Every Open, Save As and folder dialog answered so far, in order: its caption, the file
// name it offered (the record's file buffer as the dialog found it) and the patterns of
// its filters, in the record's order ("*.flg", "*.*").
struct ShownFileDialog {
    std::string caption;
    std::string offered;
    std::vector<std::string> patterns;
};
const std::vector<ShownFileDialog>& ShownFileDialogs();
struct PrinterChoice {
    // A PDF file; the recording printer; a desktop printer, a queue of the spooler that
    // libcups finds (cupsServer()), drawn on Letter or A4 within a quarter inch of the edges;
    // or whatever the user chooses in Qt's own print dialog (UsePrintDialogNext).
    enum Kind { Pdf, Recording, Desktop, Dialog } kind = Pdf;
    std::string pdfPath;
    std::string printerName;  // the desktop printer's queue
    int dpi = 300;
    bool a4 = false;  // Letter otherwise
    // For the recording printer: page size in device pixels and the text metrics it reports,
    // and a failure of the spooler behind it: the document does not start, a page after
    // the first does not start, or the finished document is not taken.
    int pageWidth = 2550, pageHeight = 3300;
    int textHeight = 50, textAveWidth = 25;
    enum Failure { NoFailure, FailStart, FailNextPage, FailEnd } failure = NoFailure;
    // For Qt's dialog: runs once the dialog is up, and closes it as the user would.
    std::function<void()> whileOpen;
};
void ChoosePrinterNext(const PrinterChoice& choice);
void CancelPrintDialogNext();
// The next print dialog is Qt's own, loaded and shown as the user gets it; `whileOpen` runs
// from the dialog's own loop once it is up (QApplication::activeModalWidget()) and must close it.
void UsePrintDialogNext(std::function<void()> whileOpen);
// The file the last print dialog offered for printing to a file, as the file system's
// bytes; empty when it offered none.
std::string OfferedPrintFile();

// ---- the desktop's print spooler ------------------------------------------------------
// Moments of handing a job to the spooler when a test may act, on the program's thread as
// the user would while the progress dialog shows: the spooler has created the job (before
// its document is sent), or the spooler has kept the hand-over waiting; or the program ends
// and tells the user that it waits for a job's withdrawal.
enum class HandOverMoment { JobCreated, SpoolerSilent, ProgramEnds };
void DuringHandOver(HandOverMoment moment, std::function<void()> step);  // once, the next time
// How long the spooler may be silent before the job fails, instead of 30 seconds; it may be
// set during the hand-over too, and holds from then on.
void SetSpoolerPatience(int milliseconds);
// How long the spooler has to name its printers before the print dialog opens or a job
// starts, instead of 2 seconds.
void SetSpoolerAnswerTime(int milliseconds);
// How long the program, when it ends, waits for print jobs still being taken back from the
// spooler, instead of a minute.
void SetWaitAtExit(int milliseconds);

// ---- drops -------------------------------------------------------------------------------
// Sends the window a drop of these local files, as a file manager does.
void DropFiles(HWND window, const std::vector<std::string>& paths);

// ---- display and failures --------------------------------------------------------------
// While a test runs, GetTickCount answers a clock of the test's own: 0 after Reset, moving
// on by this many milliseconds at each call (0 after Reset: time stands still), so that
// what depends on elapsed time happens when the test says, without sleeping.
void SetClockStep(DWORD milliseconds);
void SetDisplayDepth(int bitsPixel, int planes);  // what GetDeviceCaps reports for screens
// What GetLocaleInfo reports as the desktop's measurement system: 0 metric, 1 US (the
// default after Reset, so a test sees miles unless it asks), -1 the real desktop's.
void SetMeasurementSystem(int measure);
void FailAllocation(int n);  // the n-th GlobalAlloc from now (1 = the next) fails
void FailWrite(int n);       // the n-th _lwrite from now writes nothing and fails
void FailFlush();            // the next flush to disk of a created file fails
void FailClose();            // the next _lclose of a created file fails
// What the file calls did to the disk for created files, in order: "create PATH",
// "write PATH" (each write to the system), "fsync PATH", "rename PATH TARGET", where PATH
// is the hidden new file beside the target.
const std::vector<std::string>& FileSteps();
int LiveBlocks();      // global memory blocks allocated and not freed
int LiveGdiObjects();  // pens, brushes, fonts, bitmaps, palettes, DCs not deleted
void OverrideBitmap(const std::string& name, std::vector<BYTE> bytes);  // replaces a resource
void FailResource(const std::string& name, int stage);                  // 1 find, 2 load, 3 lock fails

// ---- recording surface ------------------------------------------------------------------
// A device context that logs every drawing call with its coordinates and texts.
struct DrawCall {
    std::string op;         // "TextOut", "MoveTo", "LineTo", "Rectangle", "Ellipse", "BitBlt", "Escape", ...
    std::vector<int> args;  // coordinates in device units, after the viewport origin
    std::string text;       // TextOut / DrawText
    COLORREF textColor = 0;
    COLORREF penColor = 0;
    int penWidth = 0;
    COLORREF brushColor = 0;
    int brushHatch = -1;  // -1 solid
};
struct RecordingOptions {
    int width = 800, height = 600;
    int bitsPixel = 24, planes = 1;
    bool printer = false;
    // Text metrics reported for any font selected; 0 measures the real font instead.
    int textHeight = 0, textAveWidth = 0;
};
HDC CreateRecordingDC(const RecordingOptions& options);
const std::vector<DrawCall>& Recorded(HDC recordingDC);
std::vector<DrawCall> RecordedOf(HDC recordingDC, const std::string& op);

// ---- headless commands --------------------------------------------------------------
// For flgtool: no window is ever shown; message boxes are recorded (ShownBoxes) and answered
// with IDOK/IDNO at once.
void SetHeadless(bool headless);

// Every call and escape made on the last recording printer chosen in the print dialog
// (ChoosePrinterNext with PrinterChoice::Recording), kept after its device context is
// deleted. An escape is {"Escape", {code, count, result}} with the document name as text.
const std::vector<DrawCall>& PrintedCalls();

}  // namespace scripted
