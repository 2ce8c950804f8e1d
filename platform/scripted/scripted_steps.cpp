// The scripted user's steps in a dialog: each acts through the real control with the
// events a user would cause (keys, mouse clicks), so limits, auto-checks and notifications
// happen as they would for a person at the keyboard.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextEdit>

#include "platform/user/controls_widgets.h"

namespace {

// Records a failure that names the step, the id and the dialog's template name, or "(gone)" when
// the dialog handle is no longer live. It returns nullptr too when the control exists but has no
// widget; callers then return quietly, so a bad step shows only in Failures.
HWND ControlOf(HWND dialog, int id, const char* step) {
    HWND control = GetDlgItem(dialog, id);
    if (!control || !control->widget) {
        layer::Script().failures.push_back(
            std::string(step) + ": no control " + std::to_string(id) + " in dialog " +
            (layer::Live(dialog) ? dialog->templateName : std::string("(gone)")));
        return nullptr;
    }
    return control;
}

// Press and release are both delivered synchronously through sendEvent, bypassing the event queue,
// so the widget has handled both by the time this returns.
void SendKey(QWidget* target, int key, const QString& text = {},
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Qt key codes for Latin-1 letters equal the uppercase code point, so 'a' gives 0x41, Qt::Key_A. A
// character whose uppercase lies above 0xFF gets Key_unknown: 'ÿ' (0xFF) uppercases to U+0178. The
// text sent with the event still carries the character itself.
int KeyOf(QChar c) {
    const char16_t u = c.toUpper().unicode();
    return u < 0x100 ? static_cast<int>(u) : static_cast<int>(Qt::Key_unknown);
}

// The widget that has the dialog's keyboard focus, where a key press goes.
QWidget* KeyTarget(HWND dialog) {
    if (!layer::Live(dialog) || !dialog->widget) return nullptr;
    QWidget* focus = dialog->widget->focusWidget();
    // When nothing in the dialog has focus, the key goes to the dialog widget itself.
    return focus ? focus : dialog->widget.data();
}

}  // namespace

namespace scripted {

// Works only on edit controls; any other kind records a failure and types nothing.
Step Type(int id, const std::string& text) {
    return [id, text](HWND dialog) {
        HWND control = ControlOf(dialog, id, "Type");
        if (!control) return;
        if (control->control != HWND__::Edit) {
            layer::Script().failures.push_back("Type: control " + std::to_string(id) + " is not an edit");
            return;
        }
        QWidget* edit = control->widget;
        edit->setFocus(Qt::OtherFocusReason);
        // The typing replaces the whole text, as after selecting it all.
        if (auto* line = qobject_cast<QLineEdit*>(edit))
            line->selectAll();
        else if (auto* box = qobject_cast<QTextEdit*>(edit))
            box->selectAll();
        // The text is decoded from the program's code page, so bytes 0x80..0x9F type the
        // characters FromAnsi maps them to.
        const QString typed = layer::FromAnsi(text.c_str());
        // An empty text sends one Backspace, which deletes the selection and leaves the edit
        // empty.
        if (typed.isEmpty()) SendKey(edit, Qt::Key_Backspace);
        for (QChar c : typed) {
            // A CR is skipped, so "a\r\nb" sends a, then Ctrl+Return, then b, which gives one line
            // break per CRLF.
            if (c == QLatin1Char('\r')) continue;
            if (c == QLatin1Char('\n'))
                SendKey(edit, Qt::Key_Return, {}, Qt::ControlModifier);
            else
                SendKey(edit, KeyOf(c), QString(c));
        }
    };
}

Step Click(int id) {
    return [id](HWND dialog) {
        HWND control = ControlOf(dialog, id, "Click");
        if (!control) return;
        QWidget* w = control->widget;
        // The click lands at the widget's centre, with matching local and global coordinates.
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        const QPointF global = w->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // Handling the press can destroy the control (for instance by ending the dialog), so the
        // release is sent only while the control's handle is still live.
        if (!layer::Live(control)) return;
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    };
}

Step PressEnter() {
    return [](HWND dialog) {
        if (QWidget* target = KeyTarget(dialog)) SendKey(target, Qt::Key_Return);
    };
}

Step PressEscape() {
    return [](HWND dialog) {
        if (QWidget* target = KeyTarget(dialog)) SendKey(target, Qt::Key_Escape);
    };
}

Step Press(Key key) {
    return [key](HWND dialog) {
        QWidget* target = KeyTarget(dialog);
        if (!target) return;
        switch (key) {
            case Key::Tab: SendKey(target, Qt::Key_Tab); break;
            // Backtab carries Shift, as Qt reports Shift+Tab.
            case Key::BackTab: SendKey(target, Qt::Key_Backtab, {}, Qt::ShiftModifier); break;
            case Key::Left: SendKey(target, Qt::Key_Left); break;
            case Key::Right: SendKey(target, Qt::Key_Right); break;
            case Key::Up: SendKey(target, Qt::Key_Up); break;
            case Key::Down: SendKey(target, Qt::Key_Down); break;
            case Key::PageUp: SendKey(target, Qt::Key_PageUp); break;
            case Key::PageDown: SendKey(target, Qt::Key_PageDown); break;
            case Key::Home: SendKey(target, Qt::Key_Home); break;
            case Key::End: SendKey(target, Qt::Key_End); break;
            // Space is the only key here that carries text, so that the space character is also
            // inserted where text is accepted.
            case Key::Space: SendKey(target, Qt::Key_Space, QStringLiteral(" ")); break;
            case Key::Enter: SendKey(target, Qt::Key_Return); break;
            case Key::Escape: SendKey(target, Qt::Key_Escape); break;
        }
    };
}

// Between keys it stops once the dialog is gone or has ended. For a modal dialog it dispatches
// posted messages, then it processes Qt events, so each key's effects are settled before the next
// key is pressed.
Step PressKeys(std::vector<Key> keys) {
    return [keys](HWND dialog) {
        for (Key key : keys) {
            if (!layer::Live(dialog) || dialog->ended) return;
            Press(key)(dialog);
            if (dialog->modal) layer::DispatchPostedMessages();
            QCoreApplication::processEvents();
        }
    };
}

// Sends the same close event a caption button would; whether the dialog actually closes is left to
// the widget's own close handling.
Step CloseWindow() {
    return [](HWND dialog) {
        if (!layer::Live(dialog) || !dialog->widget) return;
        QCloseEvent close;
        QApplication::sendEvent(dialog->widget, &close);
    };
}

// Maps the focus widget back to its window handle and counts it only when it is a Control whose
// parent is this dialog; focus on the dialog itself or deeper in a child window gives 0.
int FocusedId(HWND dialog) {
    if (!layer::Live(dialog) || !dialog->widget) return 0;
    HWND focus = layer::WindowOfWidget(dialog->widget->focusWidget());
    return focus && focus->kind == HWND__::Control && focus->parent == dialog ? focus->id : 0;
}

// Without a live control, a widget or an accessibility interface, the result is the default face:
// empty name and role, and all three states false.
AccessibleFace AccessibleOf(HWND control) {
    AccessibleFace face;
    if (!layer::Live(control) || !control->widget) return face;
    QAccessibleInterface* face_ = QAccessible::queryAccessibleInterface(control->widget);
    if (!face_) return face;
    face.name = face_->text(QAccessible::Name).toStdString();
    switch (face_->role()) {
        case QAccessible::Button: face.role = "push button"; break;
        case QAccessible::RadioButton: face.role = "radio button"; break;
        case QAccessible::CheckBox: face.role = "check box"; break;
        case QAccessible::EditableText: face.role = "text"; break;
        case QAccessible::List: face.role = "list"; break;
        case QAccessible::StaticText: face.role = "label"; break;
        case QAccessible::Grouping: face.role = "panel"; break;
        case QAccessible::Graphic: face.role = "image"; break;
        case QAccessible::Client: face.role = "filler"; break;
        // A role not listed above is reported as "other" followed by Qt's numeric role value.
        default: face.role = "other " + std::to_string(face_->role()); break;
    }
    const QAccessible::State state = face_->state();
    face.enabled = !state.disabled;
    face.focusable = state.focusable;
    face.focused = state.focused;
    return face;
}

// Reports the same "no line" failure whether the control is not a list box or the index is outside
// 0..count-1. The static_cast is reached only after the ListBox kind has been checked.
static layer::ListControl* ListOf(HWND dialog, int id, int index, const char* step) {
    HWND control = ControlOf(dialog, id, step);
    if (!control) return nullptr;
    auto* list = control->control == HWND__::ListBox
                     ? static_cast<layer::ListControl*>(control->widget.data())
                     : nullptr;
    if (!list || index < 0 || index >= list->count()) {
        layer::Script().failures.push_back(std::string(step) + ": no line " + std::to_string(index) +
                                           " in list " + std::to_string(id));
        return nullptr;
    }
    return list;
}

Step ChooseLine(int listId, int index) {
    return [listId, index](HWND dialog) {
        auto* list = ListOf(dialog, listId, index, "ChooseLine");
        // A disabled list is skipped without recording a failure, just as a click on it would do
        // nothing.
        if (!list || !list->isEnabled()) return;
        list->setFocus(Qt::MouseFocusReason);
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);  // notifies as a click does
    };
}

Step DoubleClickLine(int listId, int index) {
    return [listId, index](HWND dialog) {
        auto* list = ListOf(dialog, listId, index, "DoubleClickLine");
        if (!list || !list->isEnabled()) return;
        list->setFocus(Qt::MouseFocusReason);
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        // The double click is emitted as a signal straight after the selection; no mouse events
        // are sent.
        emit list->itemDoubleClicked(list->item(index));
    };
}

Step Scroll(int scrollBarId, int code, int thumbPos) {
    return [scrollBarId, code, thumbPos](HWND dialog) {
        HWND control = ControlOf(dialog, scrollBarId, "Scroll");
        if (!control) return;
        if (control->control != HWND__::ScrollBar) {
            layer::Script().failures.push_back("Scroll: control " + std::to_string(scrollBarId) +
                                               " is not a scroll bar");
            return;
        }
        // A disabled bar sends nothing, so no failure is recorded either.
        if (!control->widget->isEnabled()) return;  // a disabled bar sends nothing
        // The code goes in the low word and the thumb position in the high word, truncated to 16
        // bits, so Scroll(id, 4, 70) sends wParam 0x00460004 with the bar's handle as lParam.
        SendMessage(dialog, WM_HSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(thumbPos)),
                    reinterpret_cast<LPARAM>(control));
    };
}

// Returns the callable unchanged; it is a Step only by its signature.
Step Inspect(std::function<void(HWND dialog)> check) { return check; }

// Returns false for a dead handle, a control that is not a push button, or one without a widget.
bool DrawnAsDefault(HWND button) {
    if (!layer::Live(button) || button->control != HWND__::PushButton || !button->widget) return false;
    return static_cast<QPushButton*>(button->widget.data())->isDefault();
}

}  // namespace scripted
