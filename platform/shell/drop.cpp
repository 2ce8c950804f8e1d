// Files dropped from a file manager. A window that accepts files takes a drop of local
// files and is posted WM_DROPFILES with a drop handle; DragQueryFile reads the paths as the
// file system's bytes, and DragFinish releases the handle.
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/user/window_widgets.h"

// Holds the paths of one drop as the file system's bytes.
struct HDROP__ {
    std::vector<std::string> paths;
};

namespace {

// Owns every drop handle that has been posted and not yet finished; a handle is a raw pointer into
// this list.
std::vector<std::unique_ptr<HDROP__>>& Drops() {
    static std::vector<std::unique_ptr<HDROP__>> drops;
    return drops;
}

// Runs during static initialisation and registers a hook that empties the list on each Reset, so a
// handle left from an earlier test is no longer live.
bool registered = [] {
    layer::OnReset([] { Drops().clear(); });
    return true;
}();

// A linear search, so a stale or unknown handle yields nullptr instead of being dereferenced.
HDROP__* LiveDrop(HDROP drop) {
    for (auto& d : Drops())
        if (d.get() == drop) return drop;
    return nullptr;
}

// URLs that are not local files are skipped, so a drop of only web links counts as no files at
// all.
std::vector<QString> LocalFiles(const QMimeData* data) {
    std::vector<QString> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(url.toLocalFile());
    return files;
}

}  // namespace

namespace layer {

bool HasLocalFiles(const QMimeData* data) { return !LocalFiles(data).empty(); }

void PostDrop(HWND window, const QMimeData* data) {
    auto drop = std::make_unique<HDROP__>();
    for (const QString& file : LocalFiles(data)) drop->paths.push_back(ToFileName(file));
    // When no path is local, nothing is kept and no message is posted.
    if (drop->paths.empty()) return;
    HDROP handle = drop.get();
    Drops().push_back(std::move(drop));
    PostMessage(window, WM_DROPFILES, reinterpret_cast<WPARAM>(handle), 0);
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // The drag is accepted only while the window is live, accepts files and is offered at least
    // one local file; otherwise the event stays unaccepted.
    if (Live(hwnd) && hwnd->acceptsFiles && HasLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void MainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (Live(hwnd) && hwnd->acceptsFiles && HasLocalFiles(event->mimeData())) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    if (!Live(hwnd) || !hwnd->acceptsFiles || !HasLocalFiles(event->mimeData())) return;
    event->acceptProposedAction();
    // Posted, as the platform does: the drop ends before the program asks its questions.
    PostDrop(hwnd, event->mimeData());
}

}  // namespace layer

void DragAcceptFiles(HWND window, BOOL accept) {
    if (!layer::Live(window) || !window->widget) return;
    window->acceptsFiles = accept != FALSE;
    window->widget->setAcceptDrops(window->acceptsFiles);
}

// An index of 0xFFFFFFFF returns the number of paths, and a null buffer returns the length needed
// without the NUL. A short buffer truncates: with a 10-byte path and size 4, three bytes and a NUL
// are written and 3 is returned.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    HDROP__* d = LiveDrop(drop);
    if (!d) return 0;
    if (index == 0xFFFFFFFFu) return static_cast<UINT>(d->paths.size());
    if (index >= d->paths.size()) return 0;
    const std::string& path = d->paths[index];
    if (!buffer) return static_cast<UINT>(path.size());  // the length it needs, without the NUL
    if (size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = 0;
    return static_cast<UINT>(n);
}

// Destroys the handle, so it must not be used afterwards; an unknown handle changes nothing.
void DragFinish(HDROP drop) {
    auto& drops = Drops();
    drops.erase(std::remove_if(drops.begin(), drops.end(), [drop](const auto& d) { return d.get() == drop; }),
                drops.end());
}

namespace scripted {

void DropFiles(HWND window, const std::vector<std::string>& paths) {
    QWidget* widget = layer::WidgetOf(window);
    if (!widget) {
        layer::Script().failures.push_back("DropFiles: no such window");
        return;
    }
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
    data.setUrls(urls);
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Qt events start out accepted, so this is cleared first; only an explicit accept by
    // dragEnterEvent lets the drop go ahead.
    enter.setAccepted(false);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted()) return;  // the window does not take files
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QCoreApplication::sendEvent(widget, &dropped);
}

}  // namespace scripted
