// Internal to the layer's window side: the Qt widgets behind top-level windows and dialogs.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QWidget>

#include "platform/user/window_internal.h"

class QMimeData;

namespace layer {

// A top-level window: title, icon, menu bar, and the client area as central widget.
class MainFrame : public QMainWindow {
public:
    explicit MainFrame(HWND window);
    HWND hwnd;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

// The client area of a top-level window: WM_SIZE and WM_PAINT come from here.
class ClientArea : public QWidget {
public:
    explicit ClientArea(HWND window);
    HWND hwnd;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A dialog's window. Without a caption it draws its own frame around the client.
class DialogFrame : public QDialog {
public:
    DialogFrame(HWND dialog, QWidget* owner, int border);
    HWND hwnd;
    int border;
    int captionExtra = 0;  // width beside the client, half on each side, so the caption fits

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override {}  // only the dialog procedure ends a dialog
};

// Covers a dialog's client above its controls: the dialog procedure's WM_PAINT draws here,
// so a picture painted on a black rectangle shows on top of it.
class PaintOverlay : public QWidget {
public:
    PaintOverlay(HWND dialog, QWidget* client);
    HWND hwnd;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Files dropped on a window that accepts them.
bool HasLocalFiles(const QMimeData* data);
void PostDrop(HWND window, const QMimeData* data);

}  // namespace layer
