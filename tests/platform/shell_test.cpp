// Message boxes, the Open and Save As dialogs, dropped files and help, through the
// scripted user's seams.
#include "platform/shell/shell.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextTable>

#include "platform/layer.h"
#include "platform/shell/commdlg.h"
#include "platform/user/window_internal.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// Reset at the start of each case clears the answer queue and the record, so ShownBoxes holds
// exactly this call's box. With the queue empty, an OK box still answers IDOK with no failure, but
// a Yes/No box answers IDNO and logs one failure. PRESS_ENTER and PRESS_ESCAPE are queued like
// answers, yet they stand for keys pressed in the box, so the answer depends on the style's
// default button.
TEST(MessageBoxes, AnswersComeFromTheQueueAndEveryBoxIsRecorded) {
    struct Case {
        UINT style;
        std::vector<int> queued;
        int answer;
        bool failure;
    } cases[] = {
        {MB_OK | MB_ICONEXCLAMATION, {}, IDOK, false},
        {MB_YESNO | MB_ICONQUESTION, {IDYES}, IDYES, false},
        {MB_YESNO | MB_ICONQUESTION, {IDNO}, IDNO, false},
        {MB_YESNO | MB_ICONQUESTION, {}, IDNO, true},  // an unanswered question
        // Keys pressed in the real box: Enter gives its default, Yes unless the style names
        // the second button; Esc always gives No; Enter in a box of one button gives OK.
        {MB_YESNO | MB_ICONQUESTION, {scripted::PRESS_ENTER}, IDYES, false},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {scripted::PRESS_ENTER}, IDNO, false},
        {MB_YESNO | MB_ICONQUESTION, {scripted::PRESS_ESCAPE}, IDNO, false},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {scripted::PRESS_ESCAPE}, IDNO, false},
        {MB_OK | MB_ICONEXCLAMATION, {scripted::PRESS_ENTER}, IDOK, false},
    };
    for (const Case& c : cases) {
        scripted::Reset();
        // Answers are queued in order, and each box takes the front one.
        for (int a : c.queued) scripted::AnswerNextMessageBox(a);
        EXPECT_EQ(MessageBox(nullptr, "Database is still active. Close?", "C:\\RUNS.FLG", c.style), c.answer);
        ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
        EXPECT_EQ(scripted::ShownBoxes()[0].text, "Database is still active. Close?");
        EXPECT_EQ(scripted::ShownBoxes()[0].caption, "C:\\RUNS.FLG");
        EXPECT_EQ(scripted::ShownBoxes()[0].style, c.style);
        // A failure is recorded only for a question that finds no answer queued.
        EXPECT_EQ(scripted::Failures().size(), c.failure ? 1u : 0u);
    }
    // The beep's type is recorded and no sound is needed, so the test can compare the list
    // exactly.
    MessageBeep(0);
    EXPECT_EQ(scripted::Beeps(), std::vector<UINT>{0});
}

// Every test gets fresh, zeroed buffers and a new temporary folder, which QTemporaryDir removes
// when the fixture is destroyed. record = {} leaves nFilterIndex at 0 unless a test sets it.
class FileDialogs : public testing::Test {
protected:
    void SetUp() override {
        std::memset(file, 0, sizeof file);
        std::memset(title, 0, sizeof title);
        record = {};
        record.lStructSize = sizeof record;
        // The filter is a list of description and pattern pairs, each ended by a NUL, and the
        // literal's own NUL ends the list.
        record.lpstrFilter = "Footlog files (*.FLG)\0*.flg\0All Files (*.*)\0*.*\0";
        record.lpstrFile = file;
        // The 80-byte buffer is the limit tested below: a longer result is refused, not cut.
        record.nMaxFile = sizeof file;
        record.lpstrFileTitle = title;
        // Fourteen bytes leave 13 for the title, which is why "a-long-file-name" comes back as
        // "a-long-file-n".
        record.nMaxFileTitle = sizeof title;
        record.Flags = OFN_HIDEREADONLY;
        record.lpstrDefExt = "flg";
    }
    char file[80];
    char title[14];
    OPENFILENAME record;
    QTemporaryDir folder;
    // Builds the full path of a name inside the temporary folder, using the file system's
    // separator.
    std::string In(const char* name) { return QDir(folder.path()).filePath(name).toStdString(); }
};

// The default extension is added only when the chosen name has none: "runs" becomes "runs.flg",
// while "runs.txt" is kept. nFileOffset points just past the last separator, so file + nFileOffset
// is the bare name. The filter index starts at 0 and comes back as 1, the first pair. No Reset is
// needed between cases, since each case queues exactly one choice and uses it up.
TEST_F(FileDialogs, TheChosenPathIsWrittenBackWithTheDefaultExtension) {
    struct Case {
        const char* chosen;
        const char* stored;
        const char* title;
    } cases[] = {
        {"runs", "runs.flg", "runs.flg"},
        {"runs.flg", "runs.flg", "runs.flg"},
        {"runs.txt", "runs.txt", "runs.txt"},
        {"a-long-file-name", "a-long-file-name.flg", "a-long-file-n"},  // the title is cut to fit
    };
    for (const Case& c : cases) {
        scripted::ChooseFileNext(In(c.chosen));
        ASSERT_TRUE(GetOpenFileName(&record)) << c.chosen;
        EXPECT_EQ(std::string(file), In(c.stored));
        EXPECT_STREQ(title, c.title);
        EXPECT_EQ(std::string(file + record.nFileOffset), c.stored);
        EXPECT_EQ(record.nFilterIndex, 1u);
    }
    EXPECT_TRUE(scripted::Failures().empty());
}

// The multibyte names come back byte for byte in both the path and the title part. No box is shown
// for them, unlike the conversion FileNameToAnsi makes for display.
TEST_F(FileDialogs, NamesInAnyScriptComeBackAsTheFileSystemsBytes) {
    const std::string names[] = {"\xe6\x97\xa5\xe6\x9c\xac.flg",
                                 "\xc5\x82\xc3\xb3"
                                 "d\xc5\xba.flg"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        scripted::ChooseFileNext(In(name.c_str()));
        ASSERT_TRUE(GetSaveFileName(&record));
        EXPECT_EQ(std::string(file), In(name.c_str()));
        EXPECT_EQ(std::string(file + record.nFileOffset), name);
    }
    EXPECT_TRUE(scripted::ShownBoxes().empty());
}

// The result is the number of bytes written, without the NUL. Each character the code page lacks
// becomes a single '?', not one per byte: the six bytes of the third case give two marks. A byte
// that is not valid UTF-8 also becomes '?', and an empty name gives 0 and an empty string.
TEST(FileNames, AreShownInTheCodePageWithAQuestionMarkForWhatItCannotShow) {
    struct Case {
        std::string name;
        std::string shown;
    } cases[] = {
        {"/tmp/runs.flg", "/tmp/runs.flg"},
        {"/tmp/caf\xc3\xa9.flg", "/tmp/caf\xe9.flg"},
        {"/tmp/\xe6\x97\xa5\xe6\x9c\xac.flg", "/tmp/??.flg"},
        {"/tmp/\xc5\x82\xc3\xb3"
         "d\xc5\xba.flg",
         "/tmp/?\xf3"
         "d?.flg"},
        {"/tmp/\xe2\x82\xac.flg", "/tmp/\x80.flg"},  // the euro sign has a place in the code page
        {"/tmp/raw\xff.flg", "/tmp/raw?.flg"},       // a byte that is no UTF-8
        {"", ""},
    };
    for (const Case& c : cases) {
        char shown[64];
        EXPECT_EQ(FileNameToAnsi(c.name.c_str(), shown, sizeof shown), c.shown.size()) << c.name;
        EXPECT_EQ(std::string(shown), c.shown);
    }
    // With six bytes, five are copied and the last holds the NUL, so the count is 5.
    char small[6];
    EXPECT_EQ(FileNameToAnsi("/tmp/runs.flg", small, sizeof small), 5u);
    EXPECT_STREQ(small, "/tmp/");
}

// A queued cancel is an expected answer: FALSE comes back and no failure is logged. A dialog with
// nothing queued also returns FALSE, but logs one failure.
TEST_F(FileDialogs, CancelAndUnexpectedDialogsLeaveTheRecordAlone) {
    std::strcpy(file, "/old/runs.flg");
    scripted::CancelFileDialogNext();
    EXPECT_FALSE(GetSaveFileName(&record));
    EXPECT_STREQ(file, "/old/runs.flg");
    EXPECT_TRUE(scripted::Failures().empty());
    EXPECT_FALSE(GetOpenFileName(&record));  // nothing queued
    EXPECT_EQ(scripted::Failures().size(), 1u);
}

// The path is 1 + 100 + 9 = 110 bytes, more than the 80-byte buffer, so the old contents stay and
// one box with "too long" explains the refusal.
TEST_F(FileDialogs, APathTheBufferCannotHoldIsRefusedNotCut) {
    const std::string longPath = "/" + std::string(100, 'd') + "/runs.flg";
    std::strcpy(file, "/old/runs.flg");
    scripted::ChooseFileNext(longPath);
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_STREQ(file, "/old/runs.flg");
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_NE(scripted::ShownBoxes()[0].text.find("too long"), std::string::npos);
}

// "old" gets the default extension and so names the existing old.flg. The queued IDNO answer turns
// the save down, and FALSE comes back. "old.flg" answered IDYES keeps the choice. "new" exists
// nowhere, so no question is asked, and an answer of 0 queues nothing.
TEST_F(FileDialogs, SaveAsAsksBeforeReplacingAFile) {
    QFile existing(QString::fromStdString(In("old.flg")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    struct Case {
        const char* chosen;
        int answer;  // 0: no question expected
        bool chosenKept;
    } cases[] = {{"old", IDNO, false}, {"old.flg", IDYES, true}, {"new", 0, true}};
    for (const Case& c : cases) {
        scripted::Reset();
        if (c.answer) scripted::AnswerNextMessageBox(c.answer);
        scripted::ChooseFileNext(In(c.chosen));
        EXPECT_EQ(GetSaveFileName(&record) != FALSE, c.chosenKept) << c.chosen;
        EXPECT_EQ(scripted::ShownBoxes().size(), c.answer ? 1u : 0u) << c.chosen;
        EXPECT_TRUE(scripted::Failures().empty());
    }
}

// A filter index set before the call is kept when the user does not change it.
TEST_F(FileDialogs, TheChosenFilterComesBack) {
    record.nFilterIndex = 2;
    scripted::ChooseFileNext(In("runs.flg"));
    ASSERT_TRUE(GetOpenFileName(&record));
    EXPECT_EQ(record.nFilterIndex, 2u);
}

// With OFN_ALLOWMULTISELECT the buffer holds the one path, or the folder and then each
// name, every text ended by a NUL and the list by an empty text.
TEST_F(FileDialogs, SeveralFilesComeAsTheFolderAndTheirNames) {
    // Clearing lpstrDefExt keeps ".flg" from being added to the chosen names.
    record.Flags |= OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    record.lpstrDefExt = nullptr;
    const std::string dir = folder.path().toStdString();
    scripted::ChooseFilesNext({In("a.gpx"), In("b.fit")});
    ASSERT_TRUE(GetOpenFileName(&record));
    // The expected length is the folder, its NUL, "a.gpx" and its NUL, "b.fit" and its NUL, and
    // the closing NUL: dir.size() + 1 + 6 + 6 + 1 = dir.size() + 14.
    EXPECT_EQ(std::string(file, dir.size() + 14), dir + '\0' + "a.gpx" + '\0' + "b.fit" + '\0' + '\0');
    // With several files the offset points at the first name, just past the folder's NUL.
    EXPECT_EQ(record.nFileOffset, dir.size() + 1);

    // A single file comes back as one full path followed by two NULs, not as a folder and a name.
    scripted::ChooseFilesNext({In("one.tcx")});
    ASSERT_TRUE(GetOpenFileName(&record));
    EXPECT_EQ(std::string(file, In("one.tcx").size() + 2), In("one.tcx") + '\0' + '\0');

    // Too many for the buffer, or files of two folders: refused, the record left alone.
    std::vector<std::string> many;
    // The names alone, each with its NUL, take 10 × 9 + 10 × 10 = 190 bytes, well over 80.
    for (int i = 0; i < 20; ++i) many.push_back(In(("run" + std::to_string(i) + ".gpx").c_str()));
    // Reset in each pass makes the one box counted belong to this refusal only.
    for (const auto& chosen : {many, std::vector<std::string>{In("a.gpx"), "/elsewhere/b.gpx"}}) {
        scripted::Reset();
        std::strcpy(file, "/old");
        scripted::ChooseFilesNext(chosen);
        EXPECT_FALSE(GetOpenFileName(&record));
        EXPECT_STREQ(file, "/old");
        EXPECT_EQ(scripted::ShownBoxes().size(), 1u);
    }
}

// The folder dialog answers from a queue of its own: a file queued for an Open dialog does
// not answer it, nor a folder an Open dialog.
TEST_F(FileDialogs, AFolderComesBackAsItsPathAlone) {
    // A trailing '/' is dropped from the chosen folder, no default extension is added, and the
    // title buffer is left empty. The cancelled second dialog was offered the folder the first one
    // returned, and ShownFileDialogs records both.
    record.lpstrTitle = "Import Folder";
    scripted::ChooseFolderNext(In("watch") + "/");
    ASSERT_TRUE(GetOpenFolderName(&record));
    EXPECT_EQ(std::string(file), In("watch"));  // no '/' at its end, no default extension
    EXPECT_STREQ(file + record.nFileOffset, "watch");
    EXPECT_STREQ(title, "");
    scripted::CancelFolderDialogNext();
    EXPECT_FALSE(GetOpenFolderName(&record));
    EXPECT_EQ(std::string(file), In("watch"));
    ASSERT_EQ(scripted::ShownFileDialogs().size(), 2u);
    EXPECT_EQ(scripted::ShownFileDialogs()[1].caption, "Import Folder");
    EXPECT_EQ(scripted::ShownFileDialogs()[1].offered, In("watch"));  // the folder chosen last
    EXPECT_TRUE(scripted::Failures().empty());

    // A file choice left in the queue does not answer the folder dialog and logs the named
    // failure. Reset then clears that choice so the next check sees only its own failure.
    scripted::ChooseFileNext(In("runs.flg"));
    EXPECT_FALSE(GetOpenFolderName(&record));
    EXPECT_EQ(scripted::Failures(), std::vector<std::string>{"unexpected folder dialog"});
    scripted::Reset();
    scripted::ChooseFolderNext(In("watch"));
    EXPECT_FALSE(GetOpenFileName(&record));
    EXPECT_EQ(scripted::Failures(), std::vector<std::string>{"unexpected Open dialog"});
}

// The folder's 101 bytes exceed the 80-byte buffer, so it is refused the same way a long file path
// is.
TEST_F(FileDialogs, AFolderTheBufferCannotHoldIsRefusedNotCut) {
    std::strcpy(file, "/old");
    scripted::ChooseFolderNext("/" + std::string(100, 'd'));
    EXPECT_FALSE(GetOpenFolderName(&record));
    EXPECT_STREQ(file, "/old");
    ASSERT_EQ(scripted::ShownBoxes().size(), 1u);
    EXPECT_NE(scripted::ShownBoxes()[0].text.find("too long"), std::string::npos);
}

// Qt's own folder dialog, as the user gets it: it starts beside the folder chosen last and
// gives back the folder the user accepts.
TEST_F(FileDialogs, TheRealFolderDialogGivesTheFolderAccepted) {
    // The buffer holds In("before"), so the dialog should open in the folder that contains it, the
    // temporary folder, which shownFrom captures.
    ASSERT_TRUE(QDir(folder.path()).mkpath("before"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("watch"));
    std::strcpy(file, In("before").c_str());
    // The filter sees every QFileDialog that is shown and queues the choice, so it runs only after
    // the dialog's own event loop has started.
    struct AcceptWatch : QObject {
        QString watch, shownFrom;
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            if (!dialog || event->type() != QEvent::Show) return false;
            QMetaObject::invokeMethod(
                dialog,
                [this, dialog] {
                    shownFrom = dialog->directory().absolutePath();
                    dialog->selectFile(watch);
                    static_cast<QDialog*>(dialog)->accept();    // QFileDialog's own, as its Choose button
                    if (dialog->isVisible()) dialog->reject();  // never left waiting for a user
                },
                Qt::QueuedConnection);
            // Returning false lets the Show event reach the dialog as usual.
            return false;
        }
    } accept;
    accept.watch = QString::fromStdString(In("watch"));
    // With scripting off, GetOpenFolderName opens the real Qt dialog. Scripting is turned back on
    // before any assertion, so a failing check cannot leave it off for later tests.
    layer::Script().active = false;
    qApp->installEventFilter(&accept);
    const BOOL chosen = GetOpenFolderName(&record);
    qApp->removeEventFilter(&accept);
    layer::Script().active = true;
    EXPECT_TRUE(chosen);
    EXPECT_EQ(std::string(file), In("watch"));
    EXPECT_EQ(accept.shownFrom, QDir(folder.path()).absolutePath());
}

// Each test registers the class, which clears the log, and works on a newly shown window.
class Drops : public testing::Test {
protected:
    void SetUp() override {
        RegisterWindowClass();
        window = CreateShownWindow();
    }
    HWND window = nullptr;
    // Takes messages off the queue until it finds WM_DROPFILES and returns its wParam as the drop.
    // Every other message taken off along the way is discarded, and null comes back when none is
    // found.
    static HDROP Dropped() {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message == WM_DROPFILES) return reinterpret_cast<HDROP>(msg.wParam);
        return nullptr;
    }
};

TEST_F(Drops, AWindowThatAcceptsFilesIsToldOfTheDrop) {
    DragAcceptFiles(window, TRUE);
    scripted::DropFiles(window, {"/tmp/first run.flg", "/tmp/\xe6\x97\xa5\xe6\x9c\xac.flg",
                                 "/tmp/\xc5\x82\xc3\xb3"
                                 "d\xc5\xba.flg"});
    HDROP drop = Dropped();
    ASSERT_NE(drop, nullptr);
    // An index of 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 3u);
    // The count copied excludes the NUL: "/tmp/first run.flg" is 18 bytes. The second path is 5 +
    // 6 + 4 = 15 bytes.
    struct Case {
        UINT index;
        UINT size;
        UINT copied;
        std::string path;
    } cases[] = {
        {0, 255, 18, "/tmp/first run.flg"},
        {1, 255, 15, "/tmp/\xe6\x97\xa5\xe6\x9c\xac.flg"},  // the file system's bytes
        {2, 255, 16,
         "/tmp/\xc5\x82\xc3\xb3"
         "d\xc5\xba.flg"},
        {0, 6, 5, "/tmp/"},  // at most size - 1 bytes and the NUL
        {3, 255, 0, ""},     // no fourth file
    };
    for (const Case& c : cases) {
        char buffer[256] = "";
        EXPECT_EQ(DragQueryFile(drop, c.index, buffer, c.size), c.copied);
        EXPECT_EQ(std::string(buffer), c.path);
    }
    // A null buffer asks only for the length of the path, here 18.
    EXPECT_EQ(DragQueryFile(drop, 0, nullptr, 0), 18u);
    DragFinish(drop);
    // After DragFinish the drop answers as if it held no files.
    EXPECT_EQ(DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0), 0u);  // released
}

// A drop arrives only when the window accepts files and is enabled. Each case sets both flags, so
// the previous case's state does not matter.
TEST_F(Drops, NoDropWithoutAcceptanceOrWhileDisabled) {
    struct Case {
        BOOL accept;
        BOOL enabled;
        bool told;
    } cases[] = {{FALSE, TRUE, false}, {TRUE, FALSE, false}, {TRUE, TRUE, true}};
    for (const Case& c : cases) {
        DragAcceptFiles(window, c.accept);
        EnableWindow(window, c.enabled);
        scripted::DropFiles(window, {"/tmp/runs.flg"});
        HDROP drop = Dropped();
        EXPECT_EQ(drop != nullptr, c.told);
        DragFinish(drop);
    }
    DragAcceptFiles(window, FALSE);
    scripted::DropFiles(window, {"/tmp/runs.flg"});
    EXPECT_EQ(Dropped(), nullptr);
}

// Each request is recorded as the file name followed by the command's number. The planted file
// lies only in the current folder, and neither the bare name nor a "../" name may find it there.
// The current folder is restored after EXPECT checks, which do not return early.
TEST(Help, RequestsAreRecordedAndTheDocumentIsNeverTakenFromTheCurrentFolder) {
    EXPECT_TRUE(WinHelp(nullptr, "footlog.hlp", HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(nullptr, "footlog.hlp", HELP_HELPONHELP, 0));
    EXPECT_EQ(scripted::HelpRequests(), (std::vector<std::string>{"footlog.hlp 3", "footlog.hlp 4"}));

    QTemporaryDir here;
    const QString name = "only-in-the-current-folder.hlp";
    QFile planted(QDir(here.path()).filePath(name));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write("<html>planted</html>");
    planted.close();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(here.path());
    EXPECT_TRUE(layer::FindHelpDocument(name).isEmpty());
    EXPECT_TRUE(layer::FindHelpDocument("../" + name).isEmpty());
    QDir::setCurrent(previous);
}

// The first character of text that is no text for a screen reader (a noncharacter, such as the
// marks a document keeps around a table's cells, or one of private use), "" for none.
std::string FirstNoText(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text[i].unicode();
        if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || text[i].isSurrogate() ||
            text[i].category() == QChar::Other_PrivateUse)
            return "U+" + QString::number(c, 16).toUpper().toStdString() + " at " + std::to_string(i);
    }
    return "";
}

// The help as a screen reader reads it: the words shown, each of the table's cells on a line
// of its own, at the document's own offsets, and no character that is no text, whether the
// whole text is read or piece by piece.
TEST(Help, AScreenReaderReadsTheHelpAsPlainText) {
    // Scripting is restored right after the call, before ASSERT_TRUE could end the test.
    layer::Script().active = false;  // the real help window
    const BOOL shown = WinHelp(nullptr, "footlog.hlp", HELP_INDEX, 0);
    layer::Script().active = true;
    ASSERT_TRUE(shown);
    QTextBrowser* view = nullptr;
    // Finds the view by the title of a visible top-level window. If several windows match, the
    // last one found is used.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "Footlog Help") view = top->findChild<QTextBrowser*>();
    ASSERT_NE(view, nullptr);
    // What is shown keeps its table.
    bool table = false;
    for (QTextFrame* frame : view->document()->rootFrame()->childFrames())
        table = table || qobject_cast<QTextTable*>(frame) != nullptr;
    EXPECT_TRUE(table);

    // The view is read through Qt's accessibility interface, as a screen reader would read it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(face->text(QAccessible::Name).toStdString(), "Footlog Help");
    EXPECT_EQ(FirstNoText(face->text(QAccessible::Value)), "");
    const int count = text->characterCount();
    const QString whole = text->text(0, count);
    EXPECT_EQ(FirstNoText(whole), "");
    // Equality with toPlainText means accessible offsets and document positions line up, which the
    // characterAt check at the cell relies on.
    EXPECT_TRUE(whole == view->toPlainText()) << "not the text shown";
    const int cell = static_cast<int>(whole.indexOf("What to type"));
    ASSERT_GE(cell, 0);
    EXPECT_EQ(view->document()->characterAt(cell), QLatin1Char('W'));
    int start = 0, end = 0;
    // An offset two characters into the cell gives the cell's own line with its newline, and that
    // line starts at the cell.
    EXPECT_EQ(text->textAtOffset(cell + 2, QAccessible::LineBoundary, &start, &end).toStdString(),
              "What to type\n");
    EXPECT_EQ(start, cell);
    // Moving the accessible cursor must move the widget's own text cursor to the same position.
    text->setCursorPosition(cell);
    EXPECT_EQ(view->textCursor().position(), cell);

    for (QAccessible::TextBoundaryType boundary :
         {QAccessible::WordBoundary, QAccessible::SentenceBoundary, QAccessible::LineBoundary,
          QAccessible::ParagraphBoundary}) {
        SCOPED_TRACE(boundary);
        std::string noText;
        // Each piece must contain its offset, with start ≤ offset < end, so moving offset to end
        // always moves forward. The loop stops at the first piece that holds a character that is
        // no text.
        for (int offset = 0; offset < count && noText.empty();) {
            const QString piece = text->textAtOffset(offset, boundary, &start, &end);
            ASSERT_LE(start, offset);
            ASSERT_GT(end, offset);
            ASSERT_EQ(piece.toStdString(), whole.mid(start, end - start).toStdString());
            noText = FirstNoText(piece);
            offset = end;
        }
        EXPECT_EQ(noText, "");
        // The pieces after and before the cell must match the whole text at the offsets they
        // report, and lie wholly after or before the cell.
        const QString after = text->textAfterOffset(cell, boundary, &start, &end);
        EXPECT_EQ(after.toStdString(), whole.mid(start, end - start).toStdString());
        EXPECT_GT(start, cell);
        const QString before = text->textBeforeOffset(cell, boundary, &start, &end);
        EXPECT_EQ(before.toStdString(), whole.mid(start, end - start).toStdString());
        EXPECT_LE(end, cell);
    }
    // HELP_QUIT closes the help, and the deferred deletes are carried out so the window is gone
    // before the next test.
    WinHelp(nullptr, "footlog.hlp", HELP_QUIT, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
