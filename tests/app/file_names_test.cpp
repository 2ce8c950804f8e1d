// File names in any script, through the real program: the command line, Open, Save,
// Save As, a drop and a print carry the file system's bytes unchanged, while the title,
// the questions' captions and the printed document's name show the path in the program's
// code page, '?' standing for what it cannot show.
#include <gtest/gtest.h>

#include "tests/app/app_harness.h"

using namespace apptest;

namespace {

scripted::PrinterChoice Recording() {
    scripted::PrinterChoice choice;
    choice.kind = scripted::PrinterChoice::Recording;
    return choice;
}

std::string PrintedDocumentName() {
    for (const auto& call : scripted::PrintedCalls())
        if (call.op == "Escape" && call.args[0] == STARTDOC) return call.text;
    return "<no document>";
}

}  // namespace

TEST(FileNames, EveryFileCommandUsesTheNameAsTheFileSystemHasIt) {
    std::string japanese, questionMarks;  // long enough for a path of more than 80 bytes
    for (int i = 0; i < 12; ++i) {
        japanese += "\xe6\x97\xa5\xe6\x9c\xac";
        questionMarks += "??";
    }
    struct Case {
        std::string name;
        std::string shown;  // as the title shows it
    } cases[] = {
        {japanese + ".flg", questionMarks + ".flg"},
        {"\xc5\x82\xc3\xb3"
         "d\xc5\xba.flg",
         "?\xf3"
         "d?.flg"},  // Polish: the o with its accent is in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        scripted::Reset();
        Folder folder;
        const std::string path = folder / c.name;
        const std::string copy = folder / ("copy " + c.name);
        const std::string shown = folder / c.shown;
        const std::string shownCopy = folder / ("copy " + c.shown);
        const std::string week = DatabaseBytes(Runs(7)), fortnight = DatabaseBytes(Runs(14));
        WriteFile(path, week);
        WriteFile(copy, fortnight);
        scripted::WhenIdle([&] {
            // Opened from the command line.
            EXPECT_EQ(lastRun, 6);
            EXPECT_EQ(std::string(databasePath), path);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor(shown));

            scripted::ChoosePrinterNext(Recording());
            Command(119);
            EXPECT_EQ(PrintedDocumentName(), shown);

            viewSettings.viewAll = 0;
            Command(109);
            EXPECT_EQ(ReadFile(path).substr(6, 2), std::string("\0\0", 2));  // saved under its own name
            EXPECT_EQ(folder.Count(), 2);

            scripted::ChooseFileNext(copy);
            scripted::AnswerNextMessageBox(IDYES);  // it exists: replace it
            Command(110);
            EXPECT_EQ(std::string(databasePath), copy);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor(shownCopy));
            EXPECT_EQ(ReadFile(copy), ReadFile(path));

            scripted::AnswerNextMessageBox(IDYES);
            Command(102);
            EXPECT_EQ(scripted::ShownBoxes().back().caption, shownCopy);

            scripted::ChooseFileNext(path);
            Command(101);
            EXPECT_EQ(databaseOpen, 1);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor(shown));

            WriteFile(copy, fortnight);
            scripted::AnswerNextMessageBox(IDYES);
            scripted::DropFiles(MainWindow(), {copy});
        });
        scripted::WhenIdle([&] {
            EXPECT_EQ(lastRun, 13);
            EXPECT_EQ(std::string(databasePath), copy);
            EXPECT_EQ(TitleOf(MainWindow()), TitleFor(shownCopy));
            Quit();
        });
        RunFootlog(path);
        EXPECT_EQ(folder.Count(), 2);  // nothing written under any other name
        ExpectNoScriptFailures();
    }
}
