// Internal to the layer's window side: the Qt widgets behind the controls of a dialog that
// need behaviour of their own.
#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextEdit>

#include "platform/user/window_internal.h"

namespace layer {

// An automatic radio button: a click always checks it (never unchecks); the layer unchecks
// the others of its group.
class RadioControl : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override { setChecked(true); }
};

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

// A list box; notifications go to the dialog only for what the user does.
class ListControl : public QListWidget {
public:
    explicit ListControl(QWidget* parent) : QListWidget(parent) {}
    bool quiet = false;  // set while the program itself changes the list
};

// A scroll bar that reports the user's actions as WM_HSCROLL and moves only when the
// program sets its position, as on the classic desktop.
class ScrollControl : public QScrollBar {
public:
    ScrollControl(HWND control, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Action(int action);
    void Notify(int code, int position);
    HWND hwnd;
    int trackPosition = 0;
};

}  // namespace layer
