// The Open and Save As dialogs on QFileDialog, filled from and written back into the
// program's OPENFILENAME record: its filter pairs and chosen filter, its file name (offered
// again next time), the file title and the default extension. The file name is the file
// system's bytes, whatever characters it holds; a name that the program's buffer cannot
// hold is refused with a message rather than cut, so the program never opens or writes a
// file other than the one the user chose.
//
// The dialog is Qt's own, never the desktop's, with icons and types taken from the names
// alone: reading a file to learn its type can block for good on a special file (a pipe, a
// kernel log), and the desktop's dialog keeps a list of recent files. Nothing it would
// remember is written (KeepNoSettings).
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QSettings>
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/shell/commdlg.h"
#include "platform/user/user.h"
#include "platform/user/window_internal.h"

namespace {

struct Filter {
    QString label;
    QStringList patterns;
};

std::vector<Filter> ParseFilters(LPCSTR text) {
    // Pairs of NUL-terminated texts (label, patterns), ended by an empty text.
    std::vector<Filter> filters;
    for (int pair = 0; text && *text && pair < 32; ++pair) {
        Filter f;
        f.label = layer::FromAnsi(text);
        text += std::strlen(text) + 1;
        if (!*text) break;
        for (const QString& p : layer::FromAnsi(text).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            f.patterns << p.trimmed();
        text += std::strlen(text) + 1;
        filters.push_back(f);
    }
    return filters;
}

// "Footlog files (*.FLG)" with "*.flg" becomes "Footlog files (*.flg *.FLG)": Qt reads the
// patterns from the brackets, and this file system tells capitals apart.
QString QtFilter(const Filter& f) {
    QString label = f.label.trimmed();
    if (label.endsWith(QLatin1Char(')')) && label.contains(QLatin1Char('(')))
        label = label.left(label.lastIndexOf(QLatin1Char('('))).trimmed();
    QStringList patterns;
    for (const QString& p : f.patterns) {
        if (p == QLatin1String("*.*")) {
            patterns << QStringLiteral("*");
            continue;
        }
        for (const QString& variant : {p, p.toLower(), p.toUpper()})
            if (!patterns.contains(variant)) patterns << variant;
    }
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Icons and types from the name alone; the file itself is never opened.
class NameOnlyIcons final : public QFileIconProvider {
public:
    NameOnlyIcons() { setOptions(DontUseCustomDirectoryIcons); }
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        // Only plain files are typed by their contents; the rest by what they are.
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QList<QMimeType> byName = names_.mimeTypesForFileName(info.fileName());
        if (byName.isEmpty()) return QStringLiteral("File");
        return byName.first().comment().isEmpty() ? byName.first().name() : byName.first().comment();
    }

private:
    QMimeDatabase names_;
};

void Refuse(HWND owner, const std::string& why) {
    MessageBox(owner, why.c_str(), "Footlog", MB_OK | MB_ICONEXCLAMATION);
}

std::string Shown(const std::string& path) {
    char text[1024];
    FileNameToAnsi(path.c_str(), text, sizeof text);
    return text;
}

bool Exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

BOOL Store(OPENFILENAME* record, std::string path, int filterIndex, bool save) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    if (record->lpstrDefExt && *record->lpstrDefExt && path.find('.', nameAt) == std::string::npos)
        path += std::string(".") + record->lpstrDefExt;
    if (path.size() + 1 > record->nMaxFile) {
        Refuse(record->hwndOwner, "The path of this file is too long for Footlog:\n" + Shown(path));
        return FALSE;
    }
    if (save && layer::Script().active && Exists(path)) {
        // Save As asks before replacing a file, as the real dialog does, with No as the
        // answer Enter gives.
        const std::string question = Shown(path) + " already exists.\nDo you want to replace it?";
        if (MessageBox(record->hwndOwner, question.c_str(), "Save As",
                       MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return FALSE;
    }
    std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t dot = path.find_last_of('.');
    record->nFileOffset = static_cast<WORD>(nameAt);
    record->nFileExtension =
        static_cast<WORD>(dot != std::string::npos && dot >= nameAt ? dot + 1 : path.size());
    if (record->lpstrFileTitle && record->nMaxFileTitle > 0) {
        const std::string title = path.substr(nameAt);
        const std::size_t n = std::min<std::size_t>(title.size(), record->nMaxFileTitle - 1);
        std::memcpy(record->lpstrFileTitle, title.data(), n);
        record->lpstrFileTitle[n] = 0;
    }
    if (filterIndex >= 0) record->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    return TRUE;
}

// Several chosen files: the folder, then each name, every text NUL-terminated and the
// list ended by an empty text; one chosen file: its path alone. All must be of one folder
// (a file dialog shows one) and fit the buffer.
BOOL StoreMany(OPENFILENAME* record, const std::vector<std::string>& paths, int filterIndex) {
    if (paths.empty()) return FALSE;
    std::vector<std::string> texts;
    if (paths.size() == 1) {
        texts.push_back(paths.front());
    } else {
        const auto folderOf = [](const std::string& path) {
            const std::size_t slash = path.find_last_of('/');
            return slash == std::string::npos ? std::string(".")
                   : slash == 0               ? std::string("/")
                                              : path.substr(0, slash);
        };
        const std::string folder = folderOf(paths.front());
        texts.push_back(folder);
        for (const std::string& path : paths) {
            if (folderOf(path) != folder) {
                Refuse(record->hwndOwner, "Choose files of one folder at a time.");
                return FALSE;
            }
            texts.push_back(path.substr(path.find_last_of('/') + 1));
        }
    }
    std::string list;
    for (const std::string& text : texts) {
        list += text;
        list += '\0';
    }
    list += '\0';  // the empty text that ends the list
    if (list.size() > record->nMaxFile) {
        Refuse(record->hwndOwner, "Too many files were chosen at once for Footlog; choose fewer.");
        return FALSE;
    }
    std::memcpy(record->lpstrFile, list.data(), list.size());
    const std::size_t first = list.find('\0');
    const std::size_t slash = list.find_last_of('/', first);
    record->nFileOffset = static_cast<WORD>(paths.size() > 1             ? first + 1
                                            : slash == std::string::npos ? 0
                                                                         : slash + 1);
    record->nFileExtension = 0;
    if (record->lpstrFileTitle && record->nMaxFileTitle > 0) record->lpstrFileTitle[0] = 0;
    if (filterIndex >= 0) record->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    return TRUE;
}

// A chosen folder: its path alone, which must fit the buffer. A folder is never offered a
// default extension.
BOOL StoreFolder(OPENFILENAME* record, std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty() || path.size() + 1 > record->nMaxFile) {
        Refuse(record->hwndOwner, "The path of this folder is too long for Footlog:\n" + Shown(path));
        return FALSE;
    }
    std::memcpy(record->lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t slash = path.find_last_of('/');
    record->nFileOffset = static_cast<WORD>(slash == std::string::npos ? 0 : slash + 1);
    record->nFileExtension = static_cast<WORD>(path.size());
    if (record->lpstrFileTitle && record->nMaxFileTitle > 0) record->lpstrFileTitle[0] = 0;
    return TRUE;
}

// The folder the dialog opens in: the record's initial folder, else the folder of the name
// it offers, else the current folder. Never one remembered from an earlier dialog.
QString StartFolder(const OPENFILENAME* record, const std::string& offered) {
    if (record->lpstrInitialDir && *record->lpstrInitialDir) {
        const QString folder = layer::FromFileName(record->lpstrInitialDir);
        if (!folder.isEmpty()) return QDir(folder).absolutePath();
    }
    const std::size_t slash = offered.find_last_of('/');
    if (slash != std::string::npos) {
        const QString folder = layer::FromFileName(slash == 0 ? "/" : offered.substr(0, slash).c_str());
        if (!folder.isEmpty()) return QDir(folder).absolutePath();
    }
    return QDir::currentPath();
}

BOOL RunFileDialog(OPENFILENAME* record, bool save) {
    if (!record || !record->lpstrFile || record->nMaxFile == 0) return FALSE;
    auto& script = layer::Script();
    const std::vector<Filter> filters = ParseFilters(record->lpstrFilter);
    // The chosen pair counts from 1; 0 means the first.
    const int chosen = filters.empty() ? -1
                                       : std::clamp(static_cast<int>(record->nFilterIndex) - 1, 0,
                                                    static_cast<int>(filters.size()) - 1);
    const QString caption = record->lpstrTitle ? layer::FromAnsi(record->lpstrTitle)
                                               : (save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    if (script.active || script.headless) {
        std::vector<std::string> patterns;
        for (const Filter& f : filters)
            for (const QString& pattern : f.patterns) patterns.push_back(layer::ToAnsi(pattern));
        script.fileDialogs.push_back(
            {layer::ToAnsi(caption),
             std::string(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile)),
             std::move(patterns)});
        if (script.fileChoices.empty()) {
            if (script.active)
                script.failures.push_back(save ? "unexpected Save As dialog" : "unexpected Open dialog");
            return FALSE;
        }
        std::optional<std::vector<std::string>> choice = script.fileChoices.front();
        script.fileChoices.pop_front();
        if (!choice || choice->empty()) return FALSE;
        if (!save && (record->Flags & OFN_ALLOWMULTISELECT)) return StoreMany(record, *choice, chosen);
        return Store(record, choice->front(), chosen, save);
    }

    layer::KeepNoSettings();
    static NameOnlyIcons icons;
    QWidget* owner = layer::WidgetOf(record->hwndOwner);
    QFileDialog dialog(owner ? owner->window() : nullptr, caption);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open takes a new name too: the program offers to create the file.
    const bool many = !save && (record->Flags & OFN_ALLOWMULTISELECT);
    dialog.setFileMode(many ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
    QStringList names;
    for (const Filter& f : filters) names << QtFilter(f);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names.value(chosen));
    }
    if (!many && record->lpstrDefExt && *record->lpstrDefExt)
        dialog.setDefaultSuffix(layer::FromAnsi(record->lpstrDefExt));
    const std::string offered(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile));
    // After several files the buffer starts with their folder, which is offered again.
    const QString offeredFolder = many ? layer::FromFileName(offered.c_str()) : QString();
    if (!offeredFolder.isEmpty() && QFileInfo(offeredFolder).isDir()) {
        dialog.setDirectory(offeredFolder);
    } else {
        dialog.setDirectory(StartFolder(record, offered));
        const QString offeredName =
            layer::FromFileName(offered.substr(offered.find_last_of('/') + 1).c_str());
        if (!offeredName.isEmpty()) dialog.selectFile(offeredName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
    if (many) {
        std::vector<std::string> paths;
        for (const QString& file : dialog.selectedFiles()) paths.push_back(layer::ToFileName(file));
        return StoreMany(record, paths, static_cast<int>(names.indexOf(dialog.selectedNameFilter())));
    }
    return Store(record, layer::ToFileName(dialog.selectedFiles().first()),
                 static_cast<int>(names.indexOf(dialog.selectedNameFilter())), save);
}

// A folder dialog that takes the folder its field names. Qt's dialog takes the folders
// selected in its list before the name typed, and the list follows the typing only as fast
// as it reads the folders: Enter pressed soon after typing could choose the folder selected
// before. A typed name that is no folder is named, and the dialog stays open.
class FolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QString chosen;

    // The field keeps what is typed in it. While the field has no focus, Qt's dialog takes
    // every change of it for a choice in its list and writes the names selected there over
    // it; keys that reach the field before the window system has made the dialog active (a
    // path typed and Enter pressed as soon as it opens) would find the name typed replaced by
    // the quoted names of the folder selected before and of the one typed.
    void KeepTypedText() {
        auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!field) return;
        connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { lastTyped = text; });
        // Connected after the dialog's own answers to a change, so called after them.
        connect(field, &QLineEdit::textChanged, this, [this, field](const QString& text) {
            if (lastTyped.isNull() || text != lastTyped) return;
            const QString kept = std::exchange(lastTyped, QString());
            if (field->text() != kept) field->setText(kept);
        });
    }

    void accept() override {
        const auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QString typed = field ? field->text() : QString();
        // One name in quotes, as the dialog writes a name chosen in its list, is that name.
        if (typed.size() > 1 && typed.startsWith(QLatin1Char('"')) && typed.endsWith(QLatin1Char('"')) &&
            typed.count(QLatin1Char('"')) == 2)
            typed = typed.mid(1, typed.size() - 2);
        // Nothing typed takes the folder shown, several names the folders chosen in the
        // list; ".." goes up: all as in Qt's own dialog.
        if (typed.isEmpty() || typed == QLatin1String("..") || typed.startsWith(QLatin1Char('"'))) {
            QFileDialog::accept();
            if (result() == Accepted && !selectedFiles().isEmpty()) chosen = selectedFiles().first();
            return;
        }
        QString path = typed;
        if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
            path = QDir::homePath() + path.mid(1);
        path = QDir::cleanPath(directory().absoluteFilePath(path));
        if (!QFileInfo(path).isDir()) {
            QMessageBox::warning(this, windowTitle(), QStringLiteral("This is not a folder:\n") + path);
            return;
        }
        chosen = path;
        QDialog::accept();
    }

private:
    QString lastTyped;  // the field's text as last typed, until the dialog has answered the change
};

// A folder chosen for reading: its path in the record's file buffer, offered again next time.
BOOL RunFolderDialog(OPENFILENAME* record) {
    if (!record || !record->lpstrFile || record->nMaxFile == 0) return FALSE;
    auto& script = layer::Script();
    const QString caption = record->lpstrTitle ? layer::FromAnsi(record->lpstrTitle) : QStringLiteral("Open");
    const std::string offered(record->lpstrFile, strnlen(record->lpstrFile, record->nMaxFile));
    if (script.active || script.headless) {
        script.fileDialogs.push_back({layer::ToAnsi(caption), offered, {}});
        if (script.folderChoices.empty()) {
            if (script.active) script.failures.push_back("unexpected folder dialog");
            return FALSE;
        }
        const std::optional<std::string> choice = script.folderChoices.front();
        script.folderChoices.pop_front();
        if (!choice || choice->empty()) return FALSE;
        return StoreFolder(record, *choice);
    }

    layer::KeepNoSettings();
    static NameOnlyIcons icons;
    QWidget* owner = layer::WidgetOf(record->hwndOwner);
    FolderDialog dialog(owner ? owner->window() : nullptr, caption);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontUseCustomDirectoryIcons |
                      QFileDialog::ShowDirsOnly);
    dialog.setIconProvider(&icons);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    // The folder chosen last is shown again, from its parent, so that its neighbours show.
    const QString offeredFolder = layer::FromFileName(offered.c_str());
    if (!offeredFolder.isEmpty() && QFileInfo(offeredFolder).isDir()) {
        const QFileInfo info(offeredFolder);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else {
        dialog.setDirectory(StartFolder(record, {}));
    }
    dialog.KeepTypedText();
    if (dialog.exec() != QDialog::Accepted || dialog.chosen.isEmpty()) return FALSE;
    return StoreFolder(record, layer::ToFileName(dialog.chosen));
}

}  // namespace

namespace layer {

void KeepNoSettings() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A folder below a device: no one, the superuser included, can make a file there.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null"));
}

}  // namespace layer

BOOL GetOpenFileName(OPENFILENAME* record) { return RunFileDialog(record, false); }
BOOL GetSaveFileName(OPENFILENAME* record) { return RunFileDialog(record, true); }
BOOL GetOpenFolderName(OPENFILENAME* record) { return RunFolderDialog(record); }
