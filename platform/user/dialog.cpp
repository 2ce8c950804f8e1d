// Dialogs from templates: the dialog window and its controls, WM_INITDIALOG and the first
// focus, modal dialogs in a nested loop until EndDialog, modeless dialogs, and the dialog
// manager's keys (Enter presses the default button, Esc the cancel button or IDCANCEL).
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "platform/user/window_internal.h"
#include "platform/user/window_widgets.h"

namespace layer {

// ---- the dialog window --------------------------------------------------------------------

DialogFrame::DialogFrame(HWND dialog, QWidget* owner, int frameWidth)
    : QDialog(owner), hwnd(dialog), border(frameWidth) {
    // The dialog takes the focus only when the dialog manager gives it (no control has
    // it); Tab goes round the controls alone.
    setFocusPolicy(Qt::NoFocus);
    setSizeGripEnabled(false);
}

void DialogFrame::closeEvent(QCloseEvent* event) {
    // The close button becomes WM_CLOSE, and for a dialog that is Esc (CancelDialog): it
    // closes nothing unless the procedure ends the dialog.
    event->ignore();
    if (Live(hwnd) && hwnd->closable) Deliver(hwnd, WM_CLOSE, 0, 0);
}

void DialogFrame::keyPressEvent(QKeyEvent* event) {
    if (!Live(hwnd)) return;
    DialogKey(hwnd, event->key(), nullptr);
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && hwnd && watched == this) {
        // A dialog with a sizing border: the client follows, the controls stay in place.
        for (QObject* child : children()) {
            auto* client = qobject_cast<QWidget*>(child);
            if (!client || client->isWindow()) continue;
            const int inner = std::max(0, width() - 2 * border);
            const int extra = std::min(captionExtra, inner);
            client->setGeometry(border + extra / 2, border, inner - extra, height() - 2 * border);
            if (Live(hwnd) && hwnd->paintTarget) hwnd->paintTarget->setGeometry(client->rect());
        }
        return false;
    }
    if (event->type() == QEvent::FocusIn && Live(hwnd)) {
        HWND control = watched == this ? nullptr : WindowOfWidget(qobject_cast<QWidget*>(watched));
        ShowDefaultButton(hwnd, control);
        if (control && control->parent == hwnd) ControlFocused(control);
        return false;
    }
    if (event->type() != QEvent::KeyPress || !Live(hwnd)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    HWND from = watched == this ? nullptr : WindowOfWidget(qobject_cast<QWidget*>(watched));
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl+Enter puts a line break into a multi-line edit; Enter belongs to the dialog.
            if (key->modifiers() & Qt::ControlModifier) return false;
            DialogKey(hwnd, key->key(), from);
            return true;
        case Qt::Key_Escape: DialogKey(hwnd, key->key(), from); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right: {
            if (from && from->parent == hwnd && GridArrow(from, key->key())) return true;
            if (!from || from->control != HWND__::RadioButton) return false;
            DialogKey(hwnd, key->key(), from);
            return true;
        }
        default: return false;
    }
}

void DialogFrame::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (border <= 0) return;
    // The modal frame of a dialog without a caption: a dark outline around a raised edge.
    QPainter painter(this);
    const QPalette& pal = palette();
    QRect r = rect();
    painter.setPen(pal.color(QPalette::WindowText));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    for (int i = 1; i < border; ++i) {
        r.adjust(1, 1, -1, -1);
        painter.setPen(pal.color(i == 1 ? QPalette::Light : QPalette::Mid));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

// ---- building ---------------------------------------------------------------------------------

// How wide a window must be for the window manager to show its whole caption. Beside the
// caption its title bar holds the window's icon and its buttons (openbox adds minimize,
// maximize and close even to a dialog that asks for none), each about as wide as the bar is
// high; with the gaps between them and around the caption they come to six bar heights. The
// caption's font is the manager's; the desktop's own font in bold stands for it.
static int CaptionWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 6;
    return metrics.horizontalAdvance(caption) + 6 * bar;
}

static QPoint DialogOrigin(HWND owner, QSize size) {
    // A template's position counts from the owner's client area.
    if (owner && owner->paintTarget) return owner->paintTarget->mapToGlobal(QPoint(0, 0));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {0, 0};
    const QRect area = screen->availableGeometry();
    return area.center() - QPoint(size.width() / 2, size.height() / 2);
}

// Under Wayland a window cannot place itself: the compositor puts it where it likes, and a
// dialog without a caption, which the user cannot move, may land half outside its owner.
// Such a dialog is made part of its owner's window, where the template places it, as long
// as it fits there whole. The place in the owner's window, or (-1, -1) for a window of its
// own.
static QPoint EmbeddedOrigin(HWND owner, QWidget* ownerWindow, bool caption, const QRect& box, int border) {
    const QPoint none(-1, -1);
    if (caption || !owner || !owner->paintTarget || !ownerWindow ||
        !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return none;
    const QSize outer(box.width() + 2 * border, box.height() + 2 * border);
    const QRect area = ownerWindow->rect();
    if (outer.width() > area.width() || outer.height() > area.height()) return none;
    const QPoint at = owner->paintTarget->mapTo(ownerWindow, QPoint(0, 0)) + box.topLeft();
    // Pushed back inside where the template's place would reach past the owner's edge.
    return {std::clamp(at.x(), 0, area.width() - outer.width()),
            std::clamp(at.y(), 0, area.height() - outer.height())};
}

HWND CreateDialogWindow(const DialogTemplate& t, HWND owner, DLGPROC proc, bool modal) {
    InstallInputGuard();
    owner = Live(owner);
    if (owner && owner->kind == HWND__::Control) owner = Live(owner->parent);
    HWND dlg = NewWindow(HWND__::Dialog);
    dlg->dlgProc = proc;
    dlg->parent = owner;
    dlg->style = t.style;
    dlg->modal = modal;
    dlg->templateName = Upper(t.name);
    dlg->cancelButton = t.cancelButton;

    const QFont font = DialogFont(t);
    dlg->unitsFont = DialogUnitsFont(t);
    const QSizeF base = DialogBaseUnits(dlg->unitsFont);
    const bool caption = (t.style & WS_CAPTION) == WS_CAPTION;
    int border = 0;
    if (!caption) {
        if (t.style & (DS_MODALFRAME | WS_DLGFRAME | WS_THICKFRAME))
            border = 3;
        else if (t.style & WS_BORDER)
            border = 1;
    }
    QWidget* ownerWidget = owner && owner->widget ? owner->widget->window() : nullptr;
    const QRect box = DialogUnitsToPixels(QRect(t.x, t.y, t.cx, t.cy), base);
    const QPoint embedAt = EmbeddedOrigin(owner, ownerWidget, caption, box, border);
    const bool embedded = embedAt.x() >= 0;
    auto* frame = new DialogFrame(dlg, ownerWidget, border);
    frame->setFont(font);
    Qt::WindowFlags flags = Qt::Dialog;
    if (embedded) {
        flags = Qt::Widget;
        frame->setAutoFillBackground(true);  // a window gets its background; a part of one does not
    } else if (caption) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        // A dialog with an answer that changes nothing can be closed from its caption too.
        if ((t.style & WS_SYSMENU) || t.cancelButton != 0)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    frame->setWindowFlags(flags);
    frame->setWindowTitle(FromAnsi(t.caption));
    dlg->widget = frame;
    Bind(dlg, frame);

    // A dialog narrower than its caption needs is widened, its client kept at the template's
    // size in the middle, so the caption is never cut to a few letters.
    QSize outer(box.width() + 2 * border, box.height() + 2 * border);
    if (caption) frame->captionExtra = std::max(0, CaptionWidth(frame->windowTitle()) - outer.width());
    outer.rwidth() += frame->captionExtra;
    auto* client = new QWidget(frame);
    client->setGeometry(border + frame->captionExtra / 2, border, box.width(), box.height());
    if (t.style & WS_THICKFRAME) {
        frame->resize(outer);
        frame->setMinimumSize(outer / 4);
    } else {
        frame->setFixedSize(outer);
    }
    frame->installEventFilter(frame);

    for (const DialogItemTemplate& item : t.items) {
        HWND control = CreateControl(dlg, client, item, base, font);
        if (!control) continue;
        dlg->items.push_back(control);
        if (control->widget) control->widget->installEventFilter(frame);
    }
    // A static text whose template text has an '&' gives that letter to the next control
    // that takes the focus, as the dialog manager does; other texts show an '&' as it is.
    for (std::size_t i = 0; i < dlg->items.size(); ++i) {
        HWND item = dlg->items[i];
        auto* label = qobject_cast<QLabel*>(item->widget.data());
        if (item->control != HWND__::Static || (item->style & SS_NOPREFIX) || !label ||
            !label->text().contains(QLatin1Char('&')))
            continue;
        for (std::size_t j = i + 1; j < dlg->items.size(); ++j)
            if (QWidget* next = dlg->items[j]->widget; next && next->focusPolicy() != Qt::NoFocus) {
                label->setBuddy(next);
                break;
            }
    }
    NameInputsByLabels(dlg);
    if (!caption) {
        QString name = t.accessibleName ? FromAnsi(t.accessibleName) : QString();
        for (std::size_t i = 0; i < dlg->items.size() && name.isEmpty(); ++i)
            if (dlg->items[i]->control == HWND__::Static) name = WindowTextOf(dlg->items[i]).simplified();
        frame->setAccessibleName(name);
    }
    UpdateGridStops(dlg);
    auto* overlay = new PaintOverlay(dlg, client);
    overlay->raise();
    dlg->paintTarget = overlay;

    if (embedded) {
        frame->move(embedAt);
        return dlg;
    }
    QPoint at = DialogOrigin(owner, outer);
    if (owner)
        at += box.topLeft() - QPoint(frame->captionExtra / 2, 0);  // the client where the template says
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - outer.width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - outer.height())));
    }
    frame->move(at);
    return dlg;
}

// The control the dialog manager gives the first focus: the first tab stop, else the default button.
static HWND FirstFocus(HWND dlg) {
    for (HWND item : dlg->items)
        if ((item->style & WS_TABSTOP) && !(item->style & WS_DISABLED) && item->widget &&
            item->widget->isEnabled() && !item->widget->isHidden())
            return item;
    for (HWND item : dlg->items)
        if (item->control == HWND__::PushButton && (item->style & 0x0F) == BS_DEFPUSHBUTTON) return item;
    return nullptr;
}

// The control of the dialog that has (or will have, once it is shown) the focus.
static HWND FocusedControl(HWND dlg) {
    HWND focus = dlg->widget ? WindowOfWidget(dlg->widget->focusWidget()) : nullptr;
    return focus && focus->kind == HWND__::Control && focus->parent == dlg ? focus : nullptr;
}

static void InitDialog(HWND dlg) {
    HWND first = FirstFocus(dlg);
    const LRESULT setFocus = Deliver(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    if (!Live(dlg) || !dlg->widget) return;
    first = Live(FirstFocus(dlg));
    if (setFocus && first && first->widget)
        first->widget->setFocus(Qt::OtherFocusReason);
    else if (!FocusedControl(dlg))
        dlg->widget->setFocus(Qt::OtherFocusReason);  // no control has the focus
    // FALSE with a control focused by the procedure (SetFocus) keeps that control.
    ShowDefaultButton(dlg, FocusedControl(dlg));
}

static void Show(HWND dlg) {
    if (!Live(dlg) || !dlg->widget || Script().headless) return;
    dlg->widget->show();
    if (!dlg->widget->isWindow()) dlg->widget->raise();  // over the owner's own drawing
}

// A modeless dialog is drawn before CreateDialog returns: its owner may go on working for
// a while (a print job drawing its pages) before it looks at its messages again, and a
// window shown but not drawn shows as a black box until then. The desktop exposes a new
// window after a round trip or two; that is waited for, a second at most.
static void PaintAtOnce(HWND dlg) {
    constexpr int EXPOSE_WAIT_MS = 1000;
    if (!Live(dlg) || !dlg->widget || !dlg->widget->isVisible()) return;
    QWidget* frame = dlg->widget;
    const QWindow* handle = frame->windowHandle();
    QTimer bound;
    bound.setSingleShot(true);
    bound.start(EXPOSE_WAIT_MS);
    while (Live(dlg) && handle && !handle->isExposed() && bound.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (Live(dlg) && frame->isVisible()) frame->repaint();
}

static std::optional<std::vector<scripted::Step>> TakeScript(const std::string& name) {
    auto& scripts = Script().dialogScripts;
    for (auto it = scripts.begin(); it != scripts.end(); ++it) {
        if (it->first != name) continue;
        auto steps = std::move(it->second);
        scripts.erase(it);
        return steps;
    }
    return std::nullopt;
}

void EnsurePainted(HWND dlg) {
    for (int i = 0; i < 10 && Live(dlg) && !dlg->painted; ++i) QCoreApplication::processEvents();
    // Offscreen or hidden, the dialog is drawn once into a picture so that WM_PAINT runs.
    if (Live(dlg) && !dlg->painted && dlg->widget) dlg->widget->grab();
}

static void RunSteps(HWND dlg, std::vector<scripted::Step>& steps) {
    EnsurePainted(dlg);
    std::size_t done = 0;
    // A modal dialog's loop dispatches what its steps post; a modeless dialog's steps run
    // from the program's own loop (PeekMessage, GetMessage), which takes what they post
    // itself, as it would from a real user.
    const bool modal = dlg->modal;
    for (; done < steps.size() && Live(dlg) && !dlg->ended; ++done) {
        if (steps[done]) steps[done](dlg);
        if (modal) DispatchPostedMessages();
        QCoreApplication::processEvents();
    }
    if (done < steps.size())
        Script().failures.push_back("dialog " + dlg->templateName + " ended with " +
                                    std::to_string(steps.size() - done) + " scripted steps unused");
}

void RunModelessScripts() {
    static bool running = false;
    if (running) return;
    running = true;
    for (HWND dlg : LiveWindows()) {
        if (!Live(dlg) || dlg->kind != HWND__::Dialog || dlg->modal || !dlg->scripted) continue;
        if (!dlg->widget || (!dlg->widget->isVisible() && !Script().headless)) continue;
        dlg->scripted = false;
        auto steps = std::move(dlg->steps);
        RunSteps(dlg, steps);
    }
    running = false;
}

// ---- keys -------------------------------------------------------------------------------------

// The button drawn as the default is always the one Enter presses (DialogKey): a push
// button with the focus, else the template's default push button.
void ShowDefaultButton(HWND dlg, HWND focus) {
    if (!Live(dlg)) return;
    const bool onButton =
        focus && Live(focus) && focus->parent == dlg && focus->control == HWND__::PushButton;
    for (HWND item : dlg->items) {
        if (item->control != HWND__::PushButton || !item->widget) continue;
        const bool isDefault = onButton ? item == focus : (item->style & 0x0F) == BS_DEFPUSHBUTTON;
        static_cast<QPushButton*>(item->widget.data())->setDefault(isDefault);
    }
}

void DialogKey(HWND dlg, int key, HWND from) {
    if (!Live(dlg)) return;
    if (key == Qt::Key_Escape) {
        CancelDialog(dlg);
        return;
    }
    HWND focus = from ? Live(from) : nullptr;
    if (focus && focus->parent != dlg) focus = nullptr;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A focused push button takes Enter for itself; otherwise the default button does.
        HWND button = focus && focus->control == HWND__::PushButton ? focus : nullptr;
        if (!button)
            for (HWND item : dlg->items)
                if (item->control == HWND__::PushButton && (item->style & 0x0F) == BS_DEFPUSHBUTTON) {
                    button = item;
                    break;
                }
        if (button && button->widget && !button->widget->isEnabled()) return;
        const int id = button ? button->id : IDOK;
        Deliver(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(button));
        return;
    }
    if (!focus || focus->control != HWND__::RadioButton) return;
    // Arrows move the check within a group of radio buttons.
    std::vector<HWND> group = RadioGroup(focus);
    auto at = std::find(group.begin(), group.end(), focus);
    if (at == group.end() || group.size() < 2) return;
    const bool forward = key == Qt::Key_Down || key == Qt::Key_Right;
    std::size_t index = static_cast<std::size_t>(at - group.begin());
    for (std::size_t tries = 0; tries + 1 < group.size(); ++tries) {
        index = forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size();
        HWND next = group[index];
        if (!next->widget || !next->widget->isEnabled()) continue;
        next->widget->setFocus(Qt::TabFocusReason);
        static_cast<QAbstractButton*>(next->widget.data())->click();
        return;
    }
}

}  // namespace layer

// ---- the calls --------------------------------------------------------------------------------

int DialogBox(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc) {
    const DialogTemplate* t = layer::FindDialogTemplate(templateName);
    if (!t) return -1;
    auto& script = layer::Script();
    script.openedDialogs.push_back(layer::Upper(t->name));
    HWND dlg = layer::CreateDialogWindow(*t, owner, proc, true);
    // Modal: the owner takes no input until the dialog ends.
    HWND ownerWindow = dlg->parent;
    const bool disableOwner = ownerWindow && ownerWindow->enabled;
    if (disableOwner) EnableWindow(ownerWindow, FALSE);
    // A dialog made part of its owner's window is modal through the owner's being disabled.
    if (dlg->widget->isWindow())
        dlg->widget->setWindowModality(ownerWindow ? Qt::WindowModal : Qt::ApplicationModal);

    layer::InitDialog(dlg);
    if (layer::Live(dlg) && !dlg->ended) layer::Show(dlg);

    if (script.active || script.headless) {
        auto steps = layer::TakeScript(dlg->templateName).value_or(std::vector<scripted::Step>{});
        if (layer::Live(dlg) && !dlg->ended) layer::RunSteps(dlg, steps);
        if (layer::Live(dlg) && !dlg->ended) {
            script.failures.push_back("dialog " + dlg->templateName +
                                      " was still open when its scripted steps ran out");
            EndDialog(dlg, -1);
        }
    } else {
        while (layer::Live(dlg) && !dlg->ended) {
            layer::DispatchPostedMessages();
            layer::RunModelessScripts();
            if (layer::Live(dlg) && !dlg->ended)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }
    const int result = dlg->result;  // the record stays until its widget is deleted
    if (disableOwner && layer::Live(ownerWindow)) EnableWindow(ownerWindow, TRUE);
    DestroyWindow(dlg);
    if (layer::Live(ownerWindow) && ownerWindow->widget && ownerWindow->widget->isVisible())
        ownerWindow->widget->activateWindow();
    return result;
}

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc) {
    const DialogTemplate* t = layer::FindDialogTemplate(templateName);
    if (!t) return nullptr;
    auto& script = layer::Script();
    script.openedDialogs.push_back(layer::Upper(t->name));
    HWND dlg = layer::CreateDialogWindow(*t, owner, proc, false);
    if (auto steps = layer::TakeScript(dlg->templateName)) {
        dlg->steps = std::move(*steps);
        dlg->scripted = true;
    }
    layer::InitDialog(dlg);
    if (layer::Live(dlg) && (t->style & WS_VISIBLE)) {
        layer::Show(dlg);
        layer::PaintAtOnce(dlg);
    }
    return layer::Live(dlg);
}

BOOL EndDialog(HWND dialog, int result) {
    if (!layer::Live(dialog) || dialog->kind != HWND__::Dialog) return FALSE;
    dialog->result = result;
    dialog->ended = true;
    if (dialog->widget) dialog->widget->hide();
    return TRUE;
}
