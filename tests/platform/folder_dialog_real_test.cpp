// The real folder dialog, offscreen: a path typed into its field and Enter pressed at once
// choose the folder typed, not the one selected when the dialog opened, whether the keys
// come once the dialog is active or before the window system has made it so; a typed path
// that is no folder is named, and the dialog stays open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <filesystem>
#include <string>

#include "platform/layer.h"
#include "platform/shell/commdlg.h"
#include "tests/support/scratch_folder.h"

namespace {

void SendKey(QWidget* target, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// When the keys reach the dialog: once it is the active window with its field focused, or
// in the first turn of its loop, before its activation (which the window system sends after
// the dialog shows) has arrived, as when Enter follows the path within a second of opening.
enum class When { Active, BeforeActivation };

// Once the folder dialog shows, types into its field and presses Enter with no pause
// between; a message box that opens then is read and closed, and the dialog cancelled.
class TypeThenEnter : public QObject {
public:
    TypeThenEnter(QString typed, When when) : typed_(std::move(typed)), when_(when) {}
    std::string refusal;  // the text of the box the dialog showed, if any
    bool focusedWhenTyped = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            refusal = box->text().toStdString();
            QMetaObject::invokeMethod(
                box,
                [box] {
                    box->reject();
                    if (auto* dialog = qobject_cast<QFileDialog*>(box->parentWidget())) dialog->reject();
                },
                Qt::QueuedConnection);
            return false;
        }
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || typedDone_) return false;
        typedDone_ = true;
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (!field) {
                    dialog->reject();
                    return;
                }
                if (when_ == When::Active) {
                    // The window system's activation is not awaited: the test makes the
                    // dialog Qt's active window itself. Qt 6.5 deprecates the call but keeps it.
                    QT_WARNING_PUSH
                    QT_WARNING_DISABLE_DEPRECATED
                    QApplication::setActiveWindow(dialog);
                    QT_WARNING_POP
                    field->setFocus(Qt::OtherFocusReason);
                }
                focusedWhenTyped = field->hasFocus();
                // Typed over the whole field, as after Ctrl+A.
                field->selectAll();
                for (QChar c : typed_) SendKey(field, c.toUpper().unicode(), QString(c));
                SendKey(field, Qt::Key_Return);
                // A dialog that took Enter for anything but choosing is closed all the same.
                if (dialog->isVisible()) dialog->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QString typed_;
    When when_;
    bool typedDone_ = false;
};

}  // namespace

TEST(RealFolderDialog, EnterTakesTheFolderTypedInItsField) {
    ScratchFolder root;
    for (const char* folder : {"runs", "runs/2023", "runs/2024", "elsewhere", "elsewhere/club"})
        std::filesystem::create_directory(root / folder);
    WriteWhole(root / "runs/notes.txt", "not a folder");
    struct Case {
        const char* what;
        std::string typed;
        std::string chosen;   // empty when the dialog is cancelled
        std::string refused;  // the path the box names
    } cases[] = {
        {"a neighbour of the folder selected", "2024", root / "runs/2024", ""},
        {"a whole path elsewhere", root / "elsewhere/club", root / "elsewhere/club", ""},
        {"a file", "notes.txt", "", root / "runs/notes.txt"},
        {"nothing there", "2025", "", root / "runs/2025"},
    };
    for (When when : {When::Active, When::BeforeActivation}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) +
                         (when == When::Active ? ", typed when active" : ", typed at once"));
            // The folder chosen last is offered again: the dialog opens on runs/ with 2023 selected.
            char file[256] = {};
            const std::string offered = root / "runs/2023";
            std::snprintf(file, sizeof file, "%s", offered.c_str());
            OPENFILENAME record{};
            record.lStructSize = sizeof record;
            record.lpstrFile = file;
            record.nMaxFile = sizeof file;
            record.lpstrTitle = "Import Folder";

            TypeThenEnter user(QString::fromStdString(c.typed), when);
            layer::Script().active = false;  // the real dialog, not the scripted choice
            qApp->installEventFilter(&user);
            const BOOL chosen = GetOpenFolderName(&record);
            qApp->removeEventFilter(&user);
            layer::Script().active = true;

            EXPECT_EQ(user.focusedWhenTyped, when == When::Active);
            EXPECT_EQ(chosen != FALSE, !c.chosen.empty());
            if (!c.chosen.empty()) {
                EXPECT_EQ(std::string(file), c.chosen);
            }
            EXPECT_EQ(user.refusal, c.refused.empty() ? "" : "This is not a folder:\n" + c.refused);
        }
    }
}
