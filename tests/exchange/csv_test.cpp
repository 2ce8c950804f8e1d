// CSV: the RFC 4180 reader and writer, runs read from CSV with their checks, the export's
// exact lines, and the round trip of a whole table.
#include "exchange/readers/csv.h"

#include <gtest/gtest.h>

#include "exchange/rules/csv_runs.h"
#include "exchange/table/export.h"
#include "exchange/table/import.h"
#include "state/run_table.h"
#include "tests/exchange/exchange_support.h"
#include "tests/support/run_fill.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows Fields(const std::vector<CsvRow>& rows) {
    Rows fields;
    for (const CsvRow& row : rows) fields.push_back(row.fields);
    return fields;
}

TEST(Csv, ReadsRfc4180) {
    const struct {
        std::string text;
        Rows rows;
    } cases[] = {
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"\"x, y\",\"say \"\"hi\"\"\"\r\n", {{"x, y", "say \"hi\""}}},
        {"\"two\r\nlines\",z\n", {{"two\r\nlines", "z"}}},
        {"a,,\n\n\r\nb\n", {{"a", "", ""}, {"b"}}},
        {",\n", {{"", ""}}},
        {"\"\"\"\"\n", {{"\""}}},
        {"ab\"c,d\n", {{"ab\"c", "d"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Fields(ParseCsv(c.text)), c.rows);
    }
}

TEST(Csv, RowsKnowTheLineTheyBeginOn) {
    const std::vector<CsvRow> rows = ParseCsv("h\n\"a\nb\nc\"\n\nx\n\"open\n");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 6);
    EXPECT_EQ(rows[3].line, 7);
    EXPECT_TRUE(rows[3].unclosed);
    EXPECT_FALSE(rows[2].unclosed);
}

TEST(Csv, WritesQuotesOnlyWhereNeeded) {
    std::string out;
    for (const char* field : {"plain", "a,b", "say \"hi\"", "two\r\nlines", "", " spaced "}) {
        AppendCsvField(out, field);
        out += '|';
    }
    EXPECT_EQ(out, "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\r\nlines\"|| spaced |");
}

TEST(CsvRuns, ColumnsInAnyOrderAndCase) {
    const std::string text =
        "\xEF\xBB\xBFNotes,KIND,Time,Km,Date\r\n"
        "\"Park, twice\",competition,0:25:00,5,2024-05-03\r\n"
        "\"\",1,1:02:03,10.5,05/04/2024\r\n"
        "x,practice,95:30,21.1,2024-05-05\r\n";
    const SourceRuns runs = ReadCsvRuns(text);
    ASSERT_EQ(runs.failure, "");
    ASSERT_EQ(Outcomes(runs), (std::vector<std::string>{"ok", "ok", "ok"}));
    const RunRecord& first = runs.items[0].run;
    EXPECT_EQ(first.date, "05/03/2024");
    EXPECT_EQ(first.miles, static_cast<float>(5 / 1.609344));
    EXPECT_EQ(first.seconds, 1500);
    EXPECT_EQ(first.kind, 1);
    EXPECT_EQ(first.notes, "Park, twice");
    EXPECT_EQ(runs.items[1].run.date, "05/04/2024");
    EXPECT_EQ(runs.items[1].run.seconds, 3723);
    EXPECT_EQ(runs.items[1].run.kind, 1);
    EXPECT_EQ(runs.items[2].run.seconds, 95 * 60 + 30);
    EXPECT_EQ(runs.items[2].run.kind, 0);
}

TEST(CsvRuns, RowsThatFailTheEntryChecksAreSkippedWithTheirLine) {
    const std::string text =
        "date,miles,seconds,kind\n"
        "2024-05-03,3.1,1500,\n"
        "2024-02-30,3.1,1500,\n"
        "02/29/2023,3.1,1500,\n"
        "3/5/1994,3.1,1500,\n"
        "2024-05-03,0,1500,\n"
        "2024-05-03,-2,1500,\n"
        "2024-05-03,abc,1500,\n"
        "2024-05-03,3.1,0,\n"
        "2024-05-03,3.1,12.5,\n"
        "2024-05-03,3.1,1500,race\n"
        "2024-05-03,nan,1500,\n"
        "2024-05-03\n";
    const SourceRuns runs = ReadCsvRuns(text);
    ASSERT_EQ(runs.failure, "");
    std::vector<std::string> labels;
    for (const SourceItem& item : runs.items)
        labels.push_back(item.label + ": " + (item.reason.empty() ? "ok" : item.reason + " " + item.detail));
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "line 2: ok",
                          "line 3: date refused \"2024-02-30\"",
                          "line 4: date refused \"02/29/2023\"",
                          "line 5: date refused \"3/5/1994\"",
                          "line 6: distance refused \"0\"",
                          "line 7: distance refused \"-2\"",
                          "line 8: distance refused \"abc\"",
                          "line 9: seconds refused \"0\"",
                          "line 10: seconds refused \"12.5\"",
                          "line 11: kind refused \"race\"",
                          "line 12: distance refused \"nan\"",
                          "line 13: distance refused \"\"",
                      }));
}

TEST(CsvRuns, AHeaderWithoutTheNeededColumnsFailsTheFile) {
    const struct {
        const char* text;
        const char* failure;
    } cases[] = {
        {"", "no header line"},
        {"miles,seconds\n3,100\n", "the header names no date column"},
        {"date,seconds\n", "the header names no distance column (miles, kilometres or km)"},
        {"date,km\n", "the header names no time column (seconds or time)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadCsvRuns(c.text).failure, c.failure) << c.text;
}

TEST(CsvExport, TheLinesOfATable) {
    FillRuns({
        {"05/03/2024", 3.1f, 1500, 0, "Park"},
        {"05/04/2024", 26.2188f, 11720, 1, "Marathon, \"first\" \xE9t\xE9 \x80"},
        {"2/30/94", 0.5f, 59, 5, ""},
        {"05/05/2024", 10, 360061, 0, "two\r\nlines"},
    });
    EXPECT_EQ(RunsCsv(),
              "date,miles,kilometres,seconds,time,kind,notes\r\n"
              "2024-05-03,3.0999999,4.989,1500,0:25:00,practice,Park\r\n"
              "2024-05-04,26.2187996,42.195,11720,3:15:20,competition,"
              "\"Marathon, \"\"first\"\" \xC3\xA9t\xC3\xA9 \xE2\x82\xAC\"\r\n"
              "2/30/94,0.5,0.805,59,0:00:59,5,\r\n"
              "2024-05-05,10,16.093,360061,100:01:01,practice,\"two\r\nlines\"\r\n");
    ClearRuns();
}

// Whatever the floats, notes and kinds, exporting and importing into an empty database
// gives back the same runs.
TEST(CsvExport, RoundTripGivesBackEveryRun) {
    const std::vector<TestRun> runs = {
        {"01/01/1000", 0.1f, 1, 0, ""},
        {"02/29/2024", 3.10685596f, 1500, 1, "Quotes \"and\", commas"},
        {"02/29/2024", 3.10685596f, 1500, 1, "Quotes \"and\", commas"},  // kept: a table may hold twins
        {"06/15/2024", 1e-7f, 2147483647, 0, "\xE4\xF6\xFC \x80 \x9F end\r\nnext line"},
        {"12/31/3000", 16777217.0f, 86399, 1, std::string(254, 'x')},
    };
    FillRuns(runs);
    const std::string csv = RunsCsv();
    ClearRuns();
    const SourceRuns read = ReadCsvRuns(csv);
    ImportSources({"runs.csv"}, {read}, {});
    ASSERT_EQ(lastRun + 1, static_cast<int>(runs.size()));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(BlockText(RunTable[i].dateBlock), runs[i].date);
        EXPECT_EQ(RunTable[i].miles, runs[i].miles);
        EXPECT_EQ(RunTable[i].seconds, runs[i].seconds);
        EXPECT_EQ(RunTable[i].kind, runs[i].kind);
        EXPECT_EQ(BlockText(RunTable[i].notesBlock), runs[i].notes);
    }
    ClearRuns();
}

}  // namespace
