// The real Open dialog, offscreen, in a child process whose home folder is a scratch
// folder: it shows a folder holding a named pipe and a file whose contents say one type
// and whose name says none, without reading either, and leaves the home folder empty.
// (A pipe is not listed as a file; reading one would wait for a writer for ever.) The
// libraries' caches have a folder of their own outside the home: fontconfig writes one for
// any user whose system font cache is older than a font folder, which is no doing of ours.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/layer.h"
#include "platform/shell/commdlg.h"
#include "tests/support/scratch_folder.h"

extern char** environ;

namespace {

constexpr char FOLDER_VARIABLE[] = "FOOTLOG_DIALOG_FOLDER";

// Watches for the file dialog to show, then looks at its folder once the dialog's model
// has read it, and cancels the dialog.
class LookThenCancel : public QObject {
public:
    explicit LookThenCancel(QString folder) : folder_(std::move(folder)) {}
    bool looked = false;
    std::string listed, sniffType;  // as UTF-8
    int rows = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || model_) return false;
        model_ = dialog->findChild<QFileSystemModel*>();
        if (!model_) {
            QMetaObject::invokeMethod(dialog, &QFileDialog::reject, Qt::QueuedConnection);
            return false;
        }
        connect(model_, &QFileSystemModel::directoryLoaded, dialog, [this, dialog](const QString& path) {
            if (path == folder_) Look(dialog);
        });
        // Already read before the dialog showed: look from inside the dialog's own loop.
        QMetaObject::invokeMethod(
            dialog,
            [this, dialog] {
                if (model_->rowCount(model_->index(folder_)) > 0) Look(dialog);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    void Look(QFileDialog* dialog) {
        if (looked) return;
        looked = true;
        const QModelIndex shown = model_->index(folder_);
        rows = model_->rowCount(shown);
        if (rows > 0) listed = model_->index(0, 0, shown).data().toString().toStdString();
        sniffType = model_->type(model_->index(folder_ + "/sniff.flg")).toStdString();
        dialog->reject();
    }

    QString folder_;
    QFileSystemModel* model_ = nullptr;
};

// In the child: the dialog as the program opens it, pointed at the folder.
void OpenAndCancel(const char* folder) {
    layer::Script().active = false;  // the real dialog, not the scripted choice
    char file[80] = "";
    OPENFILENAME record{};
    record.lStructSize = sizeof record;
    record.lpstrFilter = "Footlog files (*.FLG)\0*.flg\0All Files (*.*)\0*.*\0";
    record.lpstrFile = file;
    record.nMaxFile = sizeof file;
    record.lpstrInitialDir = folder;
    record.Flags = OFN_HIDEREADONLY;
    record.lpstrDefExt = "flg";

    LookThenCancel look(QString::fromUtf8(folder));
    qApp->installEventFilter(&look);
    EXPECT_FALSE(GetOpenFileName(&record));
    qApp->removeEventFilter(&look);
    layer::Script().active = true;

    ASSERT_TRUE(look.looked);
    EXPECT_EQ(look.rows, 1);
    EXPECT_EQ(look.listed, "sniff.flg");
    // The contents say PDF; the name says nothing, and only the name is read.
    EXPECT_EQ(look.sniffType, "File");
    EXPECT_STREQ(file, "");
}

std::vector<std::string> Everything(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path());
    return names;
}

}  // namespace

TEST(RealFileDialog, ShowsAFolderWithAPipeReadingNoContentsAndWritesNothingAtHome) {
    if (const char* folder = std::getenv(FOLDER_VARIABLE)) {
        OpenAndCancel(folder);
        return;
    }
    ScratchFolder home, cache, shown;
    ASSERT_EQ(mkfifo((shown / "pipe.flg").c_str(), 0600), 0);
    WriteWhole(shown / "sniff.flg", "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");

    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
        const std::string variable = *v;
        const std::string key = variable.substr(0, variable.find('='));
        if (key == "HOME" || key.rfind("XDG_", 0) == 0 || key == FOLDER_VARIABLE) continue;
        variables.push_back(variable);
    }
    variables.push_back("HOME=" + home.path());
    variables.push_back("XDG_CACHE_HOME=" + cache.path());
    variables.push_back(std::string(FOLDER_VARIABLE) + "=" + shown.path());
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=RealFileDialog.*";
    char* argv[] = {self.data(), filter.data(), nullptr};

    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the dialog's checks failed in the child";
    EXPECT_EQ(Everything(home.path()), std::vector<std::string>{});
    // The caches are the libraries' own: nothing there is the program's (Qt would name a
    // folder of the program's after it).
    for (const std::string& name : Everything(cache.path())) {
        std::string lower = name.substr(cache.path().size());
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(lower.find("footlog"), std::string::npos) << name;
    }
}
