// flgtool with file names in any script: the database it reads and the files it writes
// are the ones named on the command line, byte for byte; the printed document is named
// after the database as the program shows paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/print/print_harness.h"
#include "tests/support/flgtool_run.h"

namespace {

const std::string FIXTURES = FOOTLOG_FIXTURES;

}  // namespace

TEST(FlgtoolFileNames, ReadAndWriteExactlyTheNamedFiles) {
    struct Case {
        std::string stem;
        std::string shownStem;  // in the printed document's name, as UTF-8
    } cases[] = {
        {"\xe6\x97\xa5\xe6\x9c\xac", "??"},
        {"\xc5\x82\xc3\xb3"
         "d\xc5\xba",
         "?\xc3\xb3"
         "d?"},
    };
    const std::string info = Flgtool("info " + Quoted(FIXTURES + "/three_runs.flg")).out;
    ASSERT_NE(info, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownStem);
        ScratchFolder folder;
        const std::string database = folder / (c.stem + ".flg");
        WriteWhole(database, ReadWhole(FIXTURES + "/three_runs.flg"));

        const Outcome shown = Flgtool("info " + Quoted(database));
        EXPECT_EQ(shown.status, 0) << shown.err;
        EXPECT_EQ(shown.out, info);

        struct Written {
            std::string arguments;
            std::string file;
            std::string magic;
        } writes[] = {
            {"render " + Quoted(database) + " --graph pace -o ", c.stem + ".png", "\x89PNG"},
            {"render " + Quoted(database) + " --graph lapse -o ", c.stem + " graph.pdf", "%PDF"},
            {"print " + Quoted(database) + " --what list -o ", c.stem + " list.pdf", "%PDF"},
        };
        for (const Written& w : writes) {
            const Outcome outcome = Flgtool(w.arguments + Quoted(folder / w.file));
            EXPECT_EQ(outcome.status, 0) << w.arguments << outcome.err;
            EXPECT_EQ(ReadWhole(folder / w.file).substr(0, w.magic.size()), w.magic) << w.file;
        }
        std::vector<std::string> names = folder.Names();
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected{c.stem + " graph.pdf", c.stem + " list.pdf", c.stem + ".flg",
                                          c.stem + ".png"};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(names, expected);  // no file under a name with '?' in it
        EXPECT_EQ(printtest::PdfInfo(folder / (c.stem + " list.pdf"), "Title"),
                  folder.path() + "/" + c.shownStem + ".flg");
    }
}
