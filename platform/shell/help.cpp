// WinHelp: the help document (HTML) shown in a help window. The document is looked up next
// to the program, in its installed data folder and in the source tree it was built from,
// never in the current folder, so a file lying where the user happens to be is never shown.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/shell/help_view.h"
#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

#ifndef FOOTLOG_DATA_DIR
#define FOOTLOG_DATA_DIR ""
#endif
#ifndef FOOTLOG_SOURCE_DIR
#define FOOTLOG_SOURCE_DIR ""
#endif

namespace layer {

QString FindHelpDocument(const QString& name) {
    // Only the name counts: the document is ours, not a path the caller chose.
    const QString file = QFileInfo(name).fileName();
    if (file.isEmpty()) return {};
    const QString programDir = QCoreApplication::applicationDirPath();
    QStringList places;
    if (!programDir.isEmpty()) {
        places << programDir << programDir + QStringLiteral("/../share/footlog");
    }
    if (*FOOTLOG_DATA_DIR) places << QStringLiteral(FOOTLOG_DATA_DIR);
    if (*FOOTLOG_SOURCE_DIR) places << QStringLiteral(FOOTLOG_SOURCE_DIR "/res");
    for (const QString& place : places) {
        const QFileInfo candidate(QDir(place), file);
        if (QDir::isRelativePath(place)) continue;
        if (candidate.isFile() && candidate.isReadable()) return candidate.absoluteFilePath();
    }
    return {};
}

}  // namespace layer

namespace {

QPointer<QTextBrowser>& HelpBrowser() {
    static QPointer<QTextBrowser> browser;
    return browser;
}

}  // namespace

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD) {
    auto& script = layer::Script();
    const std::string file = helpFile ? helpFile : "";
    script.helpRequests.push_back(file + " " + std::to_string(command));
    if (command == HELP_QUIT) {
        if (HelpBrowser()) HelpBrowser()->window()->close();
        return TRUE;
    }
    if (script.active || script.headless) return TRUE;

    const QString path = layer::FindHelpDocument(layer::FromAnsi(helpFile));
    if (path.isEmpty()) {
        const std::string text = "The help document " + file + " could not be found.";
        MessageBox(window, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    QTextBrowser* browser = HelpBrowser();
    if (!browser) {
        auto* frame = new QWidget(nullptr, Qt::Window);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->setWindowTitle(QStringLiteral("Footlog Help"));
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        browser = layer::NewHelpView(frame);
        browser->setAccessibleName(frame->windowTitle());
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        // Beside the program, within the screen the program is on.
        QWidget* owner = layer::WidgetOf(window);
        if (owner) frame->setWindowIcon(owner->window()->windowIcon());
        const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        frame->resize(std::min(640, area.width() - 40), std::min(600, area.height() - 80));
        frame->move(area.center() - QPoint(frame->width() / 2, frame->height() / 2));
        HelpBrowser() = browser;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (command == HELP_HELPONHELP) url.setFragment(QStringLiteral("help-on-help"));
    browser->setSource(url);
    if (command == HELP_HELPONHELP) browser->scrollToAnchor(QStringLiteral("help-on-help"));
    QWidget* frame = browser->window();
    frame->show();
    frame->raise();
    frame->activateWindow();
    return TRUE;
}
