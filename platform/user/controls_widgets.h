// Internal to the layer's window side: the Qt widgets behind the controls of a dialog that
// need behaviour of their own.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcutEvent>
#include <QTextEdit>
#include <type_traits>

#include "platform/user/window_internal.h"

namespace layer {

// A push button, radio button or check box of a dialog. Whatever activates it (the mouse,
// Space, an arrow key in its group, its mnemonic, an assistive technology's action) ends in
// click(), whose clicked signal the layer turns into BN_CLICKED. An automatic radio button
// checks itself (a click never unchecks it) and an automatic check box toggles itself; the
// other kinds change only when the program checks them.
class ButtonControlBase {
public:
    virtual ~ButtonControlBase() = default;
};

template <class Button>
class ButtonControl : public Button, public ButtonControlBase {
public:
    ButtonControl(const QString& text, bool automatic, QWidget* parent)
        : Button(parent), automatic(automatic) {
        // The text is set once the object is whole, so that an assistive technology that
        // hears of it is given the button's own accessible face (see controls_access.cpp).
        this->setText(text);
    }

protected:
    void nextCheckState() override {
        if (!automatic) return;
        if constexpr (std::is_same_v<Button, QRadioButton>)
            this->setChecked(true);
        else
            Button::nextCheckState();
    }
    bool event(QEvent* event) override {
        // A mnemonic clicks at once, as the dialog manager does, rather than after the
        // animated press Qt shows for a hundred milliseconds.
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return Button::event(event);
        if (!this->isEnabled()) return true;
        if (this->isCheckable() && this->focusPolicy() != Qt::NoFocus)
            this->setFocus(Qt::ShortcutFocusReason);
        this->click();
        return true;
    }

private:
    bool automatic;
};

using PushControl = ButtonControl<QPushButton>;
using RadioControl = ButtonControl<QRadioButton>;
using CheckControl = ButtonControl<QCheckBox>;

// Gives the dialogs' buttons their accessible face; installed once, before the first button.
void InstallButtonAccessibility();

// A black frame or black rectangle.
class ShapeControl : public QWidget {
public:
    ShapeControl(bool filled, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool filled;
};

// A single-line edit; without sideways scrolling the user types only what fits in the box.
class LineEditControl : public QLineEdit {
public:
    LineEditControl(bool limitToWidth, QWidget* parent);
    bool Fits(const QString& text) const;
};

// A multi-line edit that wraps its lines; without scrolling down, only what fits.
class TextEditControl : public QTextEdit {
public:
    TextEditControl(bool limitToHeight, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    template <typename Edit>
    void Limited(Edit edit);
    bool limitToHeight;
};

// A list box; notifications go to the dialog only for what the user does. A line cut at
// the box's edge shows whole in a tooltip.
class ListControl : public QListWidget {
public:
    explicit ListControl(QWidget* parent) : QListWidget(parent) {}
    bool quiet = false;  // set while the program itself changes the list

protected:
    bool viewportEvent(QEvent* event) override;
};

// A scroll bar that reports the user's actions as WM_HSCROLL and moves only when the
// program sets its position, as on the classic desktop.
class ScrollControl : public QScrollBar {
public:
    ScrollControl(HWND control, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Action(int action);
    void Notify(int code, int position);
    HWND hwnd;
    int trackPosition = 0;
};

}  // namespace layer
