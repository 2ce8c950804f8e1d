// Internal to the layer's window side: what stands behind a window handle, and the helpers
// that its files (windows, messages, dialogs, controls, menus, steps) share.
#pragma once

#include <QAction>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/kernel/resource.h"
#include "platform/layer.h"

class QPainter;
class QPaintEvent;

// What a window handle points to. Top-level windows run a window procedure, dialogs a
// dialog procedure; controls of a dialog answer the messages the program sends them.
struct HWND__ {
    enum Kind { TopLevel, Dialog, Control };
    enum ControlKind {
        NotAControl,
        PushButton,
        RadioButton,
        CheckBox,
        GroupBox,
        Static,
        Frame,
        Icon,
        Edit,
        ListBox,
        ScrollBar
    };

    Kind kind = TopLevel;
    ControlKind control = NotAControl;
    QPointer<QWidget> widget;       // the window itself: the frame, the dialog or the control
    QPointer<QWidget> paintTarget;  // where WM_PAINT draws: the client area or the dialog's overlay
    WNDPROC wndProc = nullptr;
    DLGPROC dlgProc = nullptr;
    HWND parent = nullptr;  // the owner of a window or dialog, the dialog of a control
    DWORD style = 0;
    int id = 0;
    UINT classStyle = 0;
    HBRUSH classBrush = nullptr;
    HMENU menu = nullptr;
    bool enabled = true;  // for windows and dialogs; controls use their widget's state
    bool destroyed = false;
    bool acceptsFiles = false;

    // Dialogs.
    std::string templateName;
    QFont unitsFont;           // the font its layout is measured in, which its paint DC reports
    HFONT textFont = nullptr;  // the controls' font as WM_GETFONT gives it; the dialog's own
    std::vector<HWND> items;   // the controls, in template order
    int cancelButton = 0;      // the template's button for Esc and the close button
    HWND gridFocus = nullptr;  // a button grid's member that holds its tab stop

    // Controls: the static text or group box whose text names this control for an
    // assistive technology (nullptr: its own text does); a value shown in a static text
    // is named by its label and its text together.
    HWND nameLabel = nullptr;
    bool shownValue = false;
    bool modal = false;
    bool ended = false;
    int result = 0;
    bool painted = false;   // its first WM_PAINT has run
    bool closable = true;   // the close button of its caption works
    bool scripted = false;  // a modeless dialog whose scripted steps wait for its first paint
    std::vector<scripted::Step> steps;

    // Painting: set while a paint event of this window runs.
    QPaintEvent* paintEvent = nullptr;
    QPainter* painter = nullptr;
    HDC paintDC = nullptr;
    HFONT paintFont = nullptr;  // a dialog's font, selected into its paint DC
    bool erasePending = true;   // the next paint asks the procedure to erase
    QRegion invalid;            // invalidated and not painted yet, for UpdateWindow
};

// A menu: its items in resource order with the state the program gave them.
struct HMENU__ {
    struct Item {
        UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_HELP, MF_GRAYED, MF_CHECKED ...
        UINT id = 0;
        QString text;
        int level = 0;  // 0: on the menu bar
        QPointer<QAction> action;
    };
    std::vector<Item> items;
    HWND window = nullptr;  // the window that shows it
    bool systemMenu = false;
};

namespace layer {

// Handles that are alive: every call checks a handle here before it uses it.
HWND Live(HWND window);
HWND NewWindow(HWND__::Kind kind);
void Bind(HWND window, QWidget* widget);     // the widget's events now reach this window
HWND WindowOfWidget(const QWidget* widget);  // the nearest window handle of a widget
std::vector<HWND> LiveWindows();
// Destroys without telling anyone: for Reset, when a test left windows behind.
void DestroySilently(HWND window);
// Deletes the widgets of destroyed windows and frees their records: only where no code of
// the layer runs for a window (the main loop, Reset).
void FreeDestroyedWindows();

// Calls the window's procedure; for a dialog the dialog procedure, then the dialog
// manager's own handling of what the procedure left.
LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The messages that controls answer (list boxes, texts, buttons).
LRESULT ControlMessage(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
// Runs WM_PAINT for a paint event of the window's paint target.
void PaintWindow(HWND window, QPaintEvent* event);
// Sends WM_SYSCOLORCHANGE to every window and dialog.
void BroadcastColorChange();
// Asks every top-level window whether the desktop session may end (WM_QUERYENDSESSION);
// false as soon as one answers 0.
bool SessionMayEnd();

// The posted-message queue.
bool TakePosted(MSG* msg, bool remove);
void DispatchPostedMessages();  // dispatches what is queued now (a modal dialog's loop)
bool QuitPosted();
// Runs the steps of open modeless dialogs that have a script and have painted once.
void RunModelessScripts();
// Pumps Qt until the dialog has painted once (bounded; paints it offscreen if need be).
void EnsurePainted(HWND dialog);

// Dialogs.
const DialogTemplate* FindDialogTemplate(LPCSTR name);
const MenuTemplate* FindMenuTemplate(LPCSTR name);
// The font the controls' texts are drawn in.
QFont DialogFont(const DialogTemplate& dialog);
// The font whose base units lay the dialog out; also the font of the dialog's paint DC.
QFont DialogUnitsFont(const DialogTemplate& dialog);
// A new GDI font like the given one, for a dialog's paint DC and its WM_GETFONT (the caller
// deletes it).
HFONT CreateDialogPaintFont(const QFont& font);
// Base units are not rounded to whole pixels: the layout keeps the font's own proportions.
QSizeF DialogBaseUnits(const QFont& font);
QRect DialogUnitsToPixels(const QRect& units, QSizeF baseUnits);
HWND CreateDialogWindow(const DialogTemplate& dialog, HWND owner, DLGPROC proc, bool modal);
// Builds one control of a dialog on the dialog's client widget.
HWND CreateControl(HWND dialog, QWidget* client, const DialogItemTemplate& item, QSizeF baseUnits,
                   const QFont& font);
// Enter, Esc and arrows inside a dialog, as the dialog manager handles them.
// `from` is the control the key was pressed in (nullptr: the dialog itself).
void DialogKey(HWND dialog, int key, HWND from);
// Draws as the default the push button that Enter would press now that `focus` has the
// focus (nullptr: the dialog itself).
void ShowDefaultButton(HWND dialog, HWND focus);
// Esc or the close button: presses the dialog's cancel button, or sends IDCANCEL.
void CancelDialog(HWND dialog);
// A button grid is a group of push buttons of which only the first is a tab stop (a month's
// days): Tab reaches it as one stop, the arrow keys move between its enabled buttons as
// they stand, Space and Enter press the one with the focus.
std::vector<HWND> ButtonGrid(HWND control);  // empty for a control in no grid
// Gives each grid of the dialog one tab stop: the button that had the focus last, while it
// is enabled, else the first enabled one.
void UpdateGridStops(HWND dialog);
// An arrow key in a grid; false when the control is in none.
bool GridArrow(HWND control, int key);
// A control of the dialog got the focus.
void ControlFocused(HWND control);
// Pairs the dialog's edits, lists, scroll bars and shown values with the texts that label
// them, and names them after those texts for assistive technologies.
void NameInputsByLabels(HWND dialog);
// Names again what the control labels, after its text changed.
void LabelTextChanged(HWND label);
// The radio buttons of the same group as this one, itself included.
std::vector<HWND> RadioGroup(HWND radio);
void ControlClicked(HWND control);      // a button was pressed: auto-check, then notify
void NotifyList(HWND list, WORD code);  // LBN_SELCHANGE, LBN_DBLCLK to the dialog

// Texts of windows and controls, in the program's code page.
QString WindowTextOf(HWND window);
void SetTextOf(HWND window, const QString& text);

// The help document by name, from the places the program is installed or built.
QString FindHelpDocument(const QString& name);

// Menus.
void AttachMenu(HWND window, HMENU menu);
// Whether the window's input reaches it: disabled windows get no mouse or keys.
void InstallInputGuard();

}  // namespace layer
