// flgtool month FILE MM/YYYY prints the month as the calendar shows it, from a real file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {
// Builds database files byte by byte and runs the built flgtool month on them through the shell,
// comparing the printed grid and the failure messages. DatabaseBytes writes the header and one
// fixed 277-byte record per FileRun. RunFlgtool sends stdout and stderr to files in the scratch
// folder and reads them back along with the exit status. The grid test puts runs on days before
// and after March 1994; the grid's trailing April days can be starred and counted into the last
// week's total.
struct FileRun {
    const char* date;
    float miles;
    std::int32_t seconds;
    std::int16_t kind;
};

// A database file as the program writes it: the header, then one 277-byte record per run.
std::string DatabaseBytes(const std::vector<FileRun>& runs) {
    std::string bytes = "FLG100";
    // The six bytes after the tag are copied as given, so the header is 12 bytes long and records
    // start at offset 12.
    bytes += std::string("\x01\x00\x01\x00\x00\x00", 6);
    for (const FileRun& run : runs) {
        // Fields that are not set stay zero. The leading '*' is followed by the date at offset 1,
        // the miles as a 4-byte float at 12, the seconds at 16 and the kind at 20, all in the
        // machine's byte order.
        std::string record(277, '\0');
        record[0] = '*';
        std::memcpy(&record[1], run.date, std::strlen(run.date));
        std::memcpy(&record[12], &run.miles, 4);
        std::memcpy(&record[16], &run.seconds, 4);
        std::memcpy(&record[20], &run.kind, 2);
        bytes += record;
    }
    return bytes;
}

struct Result {
    int status;
    std::string out, err;
};

Result RunFlgtool(const ScratchFolder& folder, const std::string& arguments) {
    // Both output files are overwritten on every call, so each result is read back before the next
    // run.
    const std::string command = std::string(FOOTLOG_BINARY_DIR) + "/flgtool month " + arguments + " >" +
                                (folder / "out") + " 2>" + (folder / "err");
    const int status = std::system(command.c_str());
    // A process ended by a signal has no exit status and is reported as -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(folder / "out"),
            ReadWhole(folder / "err")};
}
}  // namespace

TEST(FlgtoolMonth, PrintsTheCalendarsGrid) {
    ScratchFolder folder;
    WriteWhole(folder / "march.flg", DatabaseBytes({
                                         {"02/28/1994", 2.0f, 900, 0},
                                         {"03/01/1994", 3.1f, 1500, 0},
                                         {"03/05/1994", 10.0f, 3600, 1},
                                         {"03/05/1994", 2.5f, 1200, 0},
                                         {"03/13/1994", 6.2f, 2800, 0},
                                         {"03/31/1994", 4.0f, 1900, 0},
                                         {"04/02/1994", 5.0f, 2400, 0},
                                         {"04/03/1994", 7.0f, 3300, 0},
                                     }));
    const Result result = RunFlgtool(folder, folder / "march.flg" + " 03/1994");
    EXPECT_EQ(result.status, 0) << result.err;
    // The week of the 13th totals 6.2 from its one run. The last row adds March 31's 4.0 and April
    // 2's 5.0 to make 9.0.
    EXPECT_EQ(result.out,
              "March, 1994\n"
              "          1*  2   3   4   5*  -\n"
              "  6   7   8   9  10  11  12   0.0\n"
              " 13* 14  15  16  17  18  19   6.2\n"
              " 20  21  22  23  24  25  26   0.0\n"
              " 27  28  29  30  31*  1   2*  9.0\n"
              "                              -\n");
}

TEST(FlgtoolMonth, FailuresAndUsage) {
    ScratchFolder folder;
    // A database with no runs loads, so the month-argument cases can fail only on their argument.
    WriteWhole(folder / "empty.flg", DatabaseBytes({}));
    WriteWhole(folder / "other.txt", "not a database");
    struct Case {
        std::string arguments;
        int status;
        std::string err;  // expected start of stderr; "" when nothing particular
    } cases[] = {
        {folder / "missing.flg" + " 03/1994", 1, "File does not exist.\n"},
        {folder / "other.txt" + " 03/1994", 1, "File is not a Footlog database file.\n"},
        {folder / "empty.flg" + " 13/1994", 2,
         "flgtool month: MM/YYYY: '13/1994' is no month as MM/YYYY\nusage: flgtool month FILE MM/YYYY "
         "[--units mi|km]\n"},
        {folder / "empty.flg" + " 00/1994", 2, "flgtool month: MM/YYYY: '00/1994'"},
        {folder / "empty.flg" + " 3-1994", 2, "flgtool month: MM/YYYY: '3-1994'"},
        {folder / "empty.flg" + " 03/19940", 2, "flgtool month: MM/YYYY: '03/19940'"},
        {folder / "empty.flg", 2,
         "flgtool month: MM/YYYY is required\nusage: flgtool month FILE MM/YYYY [--units mi|km]\n"},
    };
    for (const Case& c : cases) {
        const Result result = RunFlgtool(folder, c.arguments);
        EXPECT_EQ(result.status, c.status) << c.arguments;
        // Only the start of stderr is compared, so short prefixes accept whatever follows them.
        // Load failures exit with 1, while bad or missing months exit with 2.
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
    }
}
