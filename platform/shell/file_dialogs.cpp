// The Open and Save As dialogs on QFileDialog, filled from and written back into the
// program's OPENFILENAME record: its filter pairs and chosen filter, its file name (offered
// again next time), the file title and the default extension. A name that the program's
// buffer or code page cannot hold is refused with a message rather than cut or altered,
// so the program never opens or writes a file other than the one the user chose.
#include <QFileDialog>
#include <QFileInfo>
#include <cstring>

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

void Refuse(HWND owner, const std::string& why) { MessageBox(owner, why.c_str(), "Footlog", MB_OK | MB_ICONEXCLAMATION); }

BOOL Store(OPENFILENAME* record, QString path, int filterIndex, bool save) {
    const QFileInfo info(path);
    if (record->lpstrDefExt && *record->lpstrDefExt && !info.fileName().contains(QLatin1Char('.')))
        path += QLatin1Char('.') + layer::FromAnsi(record->lpstrDefExt);
    const std::string ansi = layer::ToAnsi(path);
    if (layer::FromAnsi(ansi.c_str(), static_cast<int>(ansi.size())) != path) {
        Refuse(record->hwndOwner, "The name of this file has characters Footlog cannot use:\n" + ansi);
        return FALSE;
    }
    if (ansi.size() + 1 > record->nMaxFile) {
        Refuse(record->hwndOwner, "The path of this file is too long for Footlog (at most " +
                                      std::to_string(record->nMaxFile > 0 ? record->nMaxFile - 1 : 0) +
                                      " characters):\n" + ansi);
        return FALSE;
    }
    if (save && layer::Script().active && QFileInfo::exists(path)) {
        // Save As asks before replacing a file, as the real dialog does.
        const std::string question = ansi + " already exists.\nDo you want to replace it?";
        if (MessageBox(record->hwndOwner, question.c_str(), "Save As", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return FALSE;
    }
    std::memcpy(record->lpstrFile, ansi.c_str(), ansi.size() + 1);
    const std::size_t slash = ansi.find_last_of('/');
    const std::size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = ansi.find_last_of('.');
    record->nFileOffset = static_cast<WORD>(nameAt);
    record->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameAt ? dot + 1 : ansi.size());
    if (record->lpstrFileTitle && record->nMaxFileTitle > 0) {
        const std::string title = ansi.substr(nameAt);
        const std::size_t n = std::min<std::size_t>(title.size(), record->nMaxFileTitle - 1);
        std::memcpy(record->lpstrFileTitle, title.data(), n);
        record->lpstrFileTitle[n] = 0;
    }
    if (filterIndex >= 0) record->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    return TRUE;
}

BOOL RunFileDialog(OPENFILENAME* record, bool save) {
    if (!record || !record->lpstrFile || record->nMaxFile == 0) return FALSE;
    auto& script = layer::Script();
    const std::vector<Filter> filters = ParseFilters(record->lpstrFilter);
    // The chosen pair counts from 1; 0 means the first.
    const int chosen = filters.empty() ? -1
                                       : std::clamp(static_cast<int>(record->nFilterIndex) - 1, 0,
                                                    static_cast<int>(filters.size()) - 1);
    if (script.active || script.headless) {
        if (script.fileChoices.empty()) {
            if (script.active) script.failures.push_back(save ? "unexpected Save As dialog" : "unexpected Open dialog");
            return FALSE;
        }
        std::optional<std::string> choice = script.fileChoices.front();
        script.fileChoices.pop_front();
        if (!choice) return FALSE;
        return Store(record, layer::FromAnsi(choice->c_str()), chosen, save);
    }

    QWidget* owner = layer::WidgetOf(record->hwndOwner);
    QFileDialog dialog(owner ? owner->window() : nullptr,
                       record->lpstrTitle ? layer::FromAnsi(record->lpstrTitle)
                                          : (save ? QStringLiteral("Save As") : QStringLiteral("Open")));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Open takes a new name too: the program offers to create the file.
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList names;
    for (const Filter& f : filters) names << QtFilter(f);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        dialog.selectNameFilter(names.value(chosen));
    }
    if (record->lpstrDefExt && *record->lpstrDefExt) dialog.setDefaultSuffix(layer::FromAnsi(record->lpstrDefExt));
    const QString last = layer::FromAnsi(record->lpstrFile, static_cast<int>(strnlen(record->lpstrFile, record->nMaxFile)));
    if (!last.isEmpty()) {
        const QFileInfo info(last);
        if (info.isAbsolute()) dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    } else if (record->lpstrInitialDir && *record->lpstrInitialDir) {
        dialog.setDirectory(layer::FromAnsi(record->lpstrInitialDir));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return FALSE;
    return Store(record, dialog.selectedFiles().first(), static_cast<int>(names.indexOf(dialog.selectedNameFilter())),
                 save);
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* record) { return RunFileDialog(record, false); }
BOOL GetSaveFileName(OPENFILENAME* record) { return RunFileDialog(record, true); }
