// Internal to the layer: what its parts share (the scripted user's state, the texts'
// code page, the widgets behind window handles). Never included by the program.
#pragma once

#include <QFont>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_user.h"

class QWidget;
class QPainter;
class QPixmap;

namespace layer {

struct ScriptState {
    bool active = false;    // a test drives the program: nothing waits for a real user
    bool headless = false;  // flgtool: no window is ever shown
    std::vector<scripted::ShownBox> boxes;
    std::vector<UINT> beeps;
    std::vector<std::string> failures;
    std::deque<int> boxAnswers;
    std::string cursor = "arrow";
    std::deque<std::pair<std::string, std::vector<scripted::Step>>> dialogScripts;
    std::deque<std::function<void()>> idleSteps;
    std::deque<std::optional<std::vector<std::string>>> fileChoices;  // nullopt: cancel
    std::deque<std::optional<std::string>> folderChoices;             // nullopt: cancel
    std::deque<std::optional<scripted::PrinterChoice>> printerChoices;
    std::string offeredPrintFile;  // what the last print dialog offered for printing to a file
    std::map<scripted::HandOverMoment, std::function<void()>> handOverSteps;
    int spoolerPatienceMs = 0;       // 0: the real patience
    int spoolerAnswerMs = 0;         // 0: the real time to answer
    int exitWaitMs = 0;              // 0: the real wait at exit for jobs being withdrawn
    int spoolerLookupsCutShort = 0;  // the print dialog's questions to libcups that ran out of time
    int depthBits = 0;               // 0: the real screen's depth
    int depthPlanes = 1;
    DWORD clockTicks = 0;    // what GetTickCount answers next while a test runs
    DWORD clockStep = 0;     // how far it moves on at each call
    int measureSystem = -1;  // what LOCALE_IMEASURE answers: 0 metric, 1 US; -1 the desktop's
    int failAllocIn = 0;
    int failWriteIn = 0;
    bool failFlush = false;
    bool failClose = false;
    std::vector<std::string> fileSteps;
    std::map<std::string, std::vector<BYTE>> bitmapOverrides;  // upper-case names
    std::map<std::string, int> resourceFailures;
    std::vector<std::string> openedDialogs;
    std::vector<std::string> helpRequests;
    std::vector<scripted::ShownFileDialog> fileDialogs;
};
ScriptState& Script();
// Called by scripted::Reset so each part can drop what it holds for the last test.
void OnReset(std::function<void()> hook);

// The program's texts are Windows-1252; Qt's are Unicode.
QString FromAnsi(const char* text, int length = -1);
std::string ToAnsi(const QString& text);  // characters outside the code page become '?'
std::string Upper(const char* name);      // for resource names found in any case

// File names are the file system's own bytes wherever the program holds them; only Qt's
// calls that take a name as text see them decoded. A name whose bytes the system's
// encoding cannot decode and give back unchanged has no text: those calls get an empty
// name and fail, rather than reach a file of another name.
QString FromFileName(const char* name);
std::string ToFileName(const QString& name);

// The program keeps no settings: Qt's classes that would remember something in a settings
// file (the file dialogs remember the last folder) are given a place where no file can be
// made, so nothing is written and nothing remembered from an earlier run is read; and no
// dialog of the desktop is used, since those keep lists of recent files of their own.
void KeepNoSettings();

// Qt's application constructor sets the C library's locale from the desktop's, and on a
// German desktop printf would then write 9.10 as "9,10". Every number the program writes
// uses '.', so each place that makes an application object puts the numeric part back to
// "C" right after it; the other parts (character types, messages) stay the desktop's.
void KeepNumbersInCLocale();

// Qt needs its characters in UTF-8: in a shell that sets no locale (the C library's "C",
// whose characters are ASCII) it switches the character part to a UTF-8 one and warns so
// at every start. Called before the application object is made, this asks for that UTF-8
// character part through the environment unless LC_ALL sets every part, so Qt starts
// silently; the other parts, the measurement setting among them, stay the desktop's.
void TakeUtf8CharacterLocale();

// The program's style, set before its first window: the desktop's style with the classic
// menu bar (Help at its right end), made without reading image files at start-up.
void UseProgramStyle();

// The widget behind a window handle, or nullptr (owned by the window part of the layer).
QWidget* WidgetOf(HWND window);

HINSTANCE AppInstance();

// At the program's end: waits until every print job that was stopped or failed has been taken
// back from the spooler, showing why the program has not ended yet when that takes more than a
// moment, for a minute at most. False when some job's withdrawal was still under way.
bool FinishPrintJobs();

// ---- the drawing side, for the window and printing sides -------------------------------
// A device context that draws through a painter that the caller owns (a paint event of a
// widget); width and height are the drawing area in pixels.
HDC CreatePainterDC(QPainter* painter, int width, int height);
// A device context of the screen for measuring only (depth, text metrics, palettes);
// drawing on it goes nowhere.
HDC CreateScreenInfoDC();
// The Qt font a font handle stands for on the screen, for a control given that font;
// nullopt when the handle is not a font.
std::optional<QFont> ScreenFontOf(HFONT font);
// Ends either kind; the painter is not touched beyond restoring what the DC changed.
void DeleteLayerDC(HDC dc);
// The display depth that GetDeviceCaps reports for screen device contexts.
int ScreenBitsPixel();
int ScreenPlanes();
// The picture of an icon resource, for windows and SS_ICON statics; null when none.
QPixmap IconPixmap(LPCSTR name);

}  // namespace layer
