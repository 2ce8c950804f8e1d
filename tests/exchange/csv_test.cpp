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
    for (const char* field :
         {"plain", "a,b", "say \"hi\"", "two\r\nlines", "one\nbreak", "a\rreturn", "", " spaced "}) {
        AppendCsvField(out, field);
        out += '|';
    }
    EXPECT_EQ(out,
              "plain|\"a,b\"|\"say \"\"hi\"\"\"|\"two\r\nlines\"|\"one\nbreak\"|\"a\rreturn\"|| spaced |");
}

TEST(CsvRuns, ColumnsInAnyOrderAndCase) {
    const std::string text =
        "\xEF\xBB\xBFNotes,KIND,Time,Km,Date\r\n"
        "\"Park, twice\",competition,0:25:00,5,2024-05-03\r\n"
        "\"\",1,1:02:03,10.5,05/04/2024\r\n"
        "x,practice,1:35:30,21.1,2024-05-05\r\n";
    const SourceRuns runs = Read(text, "runs.csv");
    ASSERT_EQ(runs.read.Reason(), "");
    ASSERT_EQ(Outcomes(runs), (std::vector<std::string>{"ok", "ok", "ok"}));
    const RunRecord& first = runs.items[0].run;
    EXPECT_EQ(first.date, "05/03/2024");
    // 5 km / 1.609344 = 3.10685596 miles, nearest float 3.106855869293213.
    EXPECT_EQ(first.miles, 3.106855869293213f);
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
    const SourceRuns runs = Read(text, "runs.csv");
    ASSERT_EQ(runs.read.Reason(), "");
    EXPECT_EQ(LabelledOutcomes(runs), (std::vector<std::string>{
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

// The rules of a typed run, as the enter-run dialog and flgtool add have them: dates with
// dots are day first, a decimal comma (in a quoted field) is a point, a unit may follow the
// distance, a time is read by its separators (two fields are hours and minutes), and a
// pace that slow is skipped with its likely cause.
TEST(CsvRuns, TheRulesOfATypedRun) {
    const std::string text =
        "date,km,time\n"
        "03.05.2024,\"5,5\",0:30:00\n"
        "05/03/2024,10 mi,1:20\n"
        "2024-05-03,10,45:30\n"
        "2024-05-03,10kmh,0:45:30\n"
        "2024-05-03,10,0.45.30\n"
        "13/05/2024,10,0:45:30\n"
        "2024-05-03,10,90\n";
    const SourceRuns runs = Read(text, "runs.csv");
    ASSERT_EQ(runs.read.Reason(), "");
    EXPECT_EQ(LabelledOutcomes(runs), (std::vector<std::string>{
                                          "line 2: ok",
                                          "line 3: ok",
                                          "line 4: ok",
                                          "line 5: distance refused \"10kmh\"",
                                          "line 6: ok",
                                          "line 7: date refused \"13/05/2024\"",
                                          "line 8: time refused \"90\"",
                                      }));
    // 3 May; 5.5 km / 1.609344 = 3.41754156 miles, nearest float 3.41754150390625.
    EXPECT_EQ(runs.items[0].run.date, "05/03/2024");
    EXPECT_EQ(runs.items[0].run.miles, 3.41754150390625f);
    EXPECT_EQ(runs.items[1].run.miles, 10.0f);
    EXPECT_EQ(runs.items[1].run.seconds, 4800);
    EXPECT_EQ(runs.items[4].run.seconds, 2730);
    // Two fields by their pace: 45:30 over 10 km is a 10K's minutes and seconds, 1:20 over
    // 10 miles an hour and 20 minutes; the file says once how it read them.
    EXPECT_EQ(runs.items[2].run.seconds, 2730);
    EXPECT_EQ(runs.note, "two-field times read as minutes:seconds (1) and as hours:minutes (1)");
}

// Columns the header does not name are passed over unread, quoted ones with their commas
// and line breaks too, and the lines still count.
TEST(CsvRuns, ColumnsPastTheKnownOnesArePassedOver) {
    const std::string text =
        "date,miles,seconds,comment,more\n"
        "2024-05-03,3,1500,\"a, b\nc\",x\n"
        "2024-05-04,3,1500,ab\"c,\"d\"\"e\"\r\n"
        "2024-05-05,3,1500,,\"\"\"\n\"\n"
        "2024-05-06,3,1500,\"open\n";
    std::vector<std::string> labels;
    for (const SourceItem& item : Read(text, "runs.csv").items)
        labels.push_back(item.label + ": " + (item.reason.empty() ? item.run.date : item.reason));
    EXPECT_EQ(labels, (std::vector<std::string>{"line 2: 05/03/2024", "line 4: 05/04/2024",
                                                "line 5: 05/05/2024", "line 7: quoted field not closed"}));
}

// Of two columns of one name the first counts.
TEST(CsvRuns, TheFirstOfTwoLikeNamedColumns) {
    const SourceRuns runs =
        Read("date,miles,seconds,Miles,SECONDS,date\n2024-05-03,3.1,1500,9,99,2024-05-04\n", "runs.csv");
    ASSERT_EQ(Outcomes(runs), std::vector<std::string>{"ok"});
    EXPECT_EQ(runs.items[0].run.date, "05/03/2024");
    EXPECT_EQ(runs.items[0].run.miles, 3.0999999f);
    EXPECT_EQ(runs.items[0].run.seconds, 1500);
}

TEST(CsvRuns, TimesAsHoursMinutesAndSeconds) {
    const struct {
        const char* time;
        const char* outcome;
        std::int32_t seconds;
    } cases[] = {
        {"0:25:00", "ok", 1500},        {"1:02:03", "ok", 3723},           {" 0:59:59 ", "ok", 3599},
        {"0:60:00", "time refused", 0}, {"0:59:60", "time refused", 0},    {"0:5:00", "ok", 300},
        {"0:00:00", "time refused", 0}, {"1:02:03:04", "time refused", 0}, {"", "time refused", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const SourceRuns runs =
            Read(std::string("date,miles,time\n2024-05-03,3.1,\"") + c.time + "\"\n", "r.csv");
        ASSERT_EQ(Outcomes(runs), std::vector<std::string>{c.outcome});
        if (c.seconds) {
            EXPECT_EQ(runs.items[0].run.seconds, c.seconds);
        }
    }
}

// Two fields read by their pace at the edges of a minute: up to :59 they can be minutes
// and seconds, :60 is no time at all.
TEST(CsvRuns, TwoFieldTimesAtTheEdgesOfAMinute) {
    const struct {
        const char* distance;
        const char* time;
        const char* outcome;
        std::int32_t seconds;
    } cases[] = {
        {"10", "45:59", "ok", 2759}, {"10", "45:00", "ok", 2700},        {"10", "59:59", "ok", 3599},
        {"10", "45:01", "ok", 2701}, {"10", "45:60", "time refused", 0}, {"42.195", "3:29", "ok", 12540},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " km in " + c.time);
        const SourceRuns runs =
            Read(std::string("date,km,time\n2024-05-03,") + c.distance + "," + c.time + "\n", "r.csv");
        ASSERT_EQ(Outcomes(runs), std::vector<std::string>{c.outcome});
        if (c.seconds) {
            EXPECT_EQ(runs.items[0].run.seconds, c.seconds);
        }
    }
}

// The exported columns filled in part, as a runner adds rows in a spreadsheet: a blank cell
// leaves the figure to the other column; two filled cells must agree. 10 km is 6.21371192
// miles; the export writes 5 miles as 8.047 km and 2609 seconds as 0:43:29.
TEST(CsvRuns, DistanceAndTimeFromEitherOfTheirColumns) {
    const struct {
        const char* row;  // miles,kilometres,seconds,time
        const char* outcome;
        float miles;
        std::int32_t seconds;
    } cases[] = {
        {"5,8.047,2609,0:43:29", "ok", 5.0f, 2609},  // as exported
        {",10,,0:50:00", "ok", 6.21371192f, 3000},
        {"5,,2609,", "ok", 5.0f, 2609},
        {"5,  ,  ,0:43:29", "ok", 5.0f, 2609},
        {"5,\"8,047\",2609,0:43:29", "ok", 5.0f, 2609},  // a decimal comma
        {"5,8,2609,0:43:29", "ok", 5.0f, 2609},          // 8 stands for 7.5 to 8.5 km
        {"5,9,2609,0:43:29", "miles and kilometres disagree", 0, 0},
        {"5,8.06,2609,0:43:29", "miles and kilometres disagree", 0, 0},
        {"5,8.047,2609,0:43:30", "seconds and time disagree", 0, 0},
        {"5,8.047,2609,0:43", "seconds and time disagree", 0, 0},
        {",,2609,0:43:29", "distance refused (miles and kilometres blank)", 0, 0},
        {"5,8.047,,", "time refused (seconds and time blank)", 0, 0},
        {"x,8.047,2609,0:43:29", "distance refused", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const SourceRuns runs =
            Read(std::string("date,miles,kilometres,seconds,time\n2024-05-03,") + c.row + "\n", "r.csv");
        ASSERT_EQ(Outcomes(runs), std::vector<std::string>{c.outcome});
        if (c.seconds) {
            EXPECT_EQ(runs.items[0].run.miles, c.miles);
            EXPECT_EQ(runs.items[0].run.seconds, c.seconds);
        }
    }
}

// Each field is read as UTF-8 when it is valid UTF-8 (a byte order mark passed over), else
// as Windows-1252: one stray byte spoils no other field. A row read as Windows-1252 in a
// file that otherwise holds UTF-8 is named. The notes end up in the program's code page:
// "Café € – bet" is "Caf\xE9 \x80 \x96 bet".
TEST(CsvRuns, TheEncodingOfTheFile) {
    const std::string header = "date,miles,seconds,notes\r\n";
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> notes;
        std::vector<std::string> named = {};  // the items' notes
    } cases[] = {
        {"UTF-8",
         header + "2024-05-03,3,1500,Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x93 bet\r\n",
         {"Caf\xE9 \x80 \x96 bet"}},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF" + header + "2024-05-03,3,1500,Caf\xC3\xA9 \xE2\x82\xAC\r\n",
         {"Caf\xE9 \x80"}},
        {"Windows-1252", header + "2024-05-03,3,1500,Caf\xE9 \x80 \x96 bet\r\n", {"Caf\xE9 \x80 \x96 bet"}},
        // A UTF-8 file but for one Windows-1252 byte: only that field is read as 1252, and
        // its row is named.
        {"UTF-8 but for one row",
         header + "2024-05-03,3,1500,Caf\xC3\xA9 loop with J\xC3\xBCrgen\r\n2024-05-04,3,1500,Caf\xE9\r\n"
                  "2024-05-05,3,1500,plain\r\n",
         {"Caf\xE9 loop with J\xFCrgen", "Caf\xE9", "plain"},
         {"", "text read as Windows-1252", ""}},
        // A Windows-1252 file throughout: nothing to name.
        {"Windows-1252 in every row",
         header + "2024-05-03,3,1500,J\xFCrgen\r\n2024-05-04,3,1500,Caf\xE9\r\n",
         {"J\xFCrgen", "Caf\xE9"},
         {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SourceRuns runs = Read(c.text, "runs.csv");
        ASSERT_EQ(runs.read.Reason(), "");
        std::vector<std::string> notes;
        std::vector<std::string> named;
        for (const SourceItem& item : runs.items) {
            notes.push_back(item.reason.empty() ? item.run.notes : item.reason);
            named.push_back(item.note);
        }
        EXPECT_EQ(notes, c.notes);
        if (!c.named.empty()) {
            EXPECT_EQ(named, c.named);
        }
    }
}

TEST(Csv, WhatIsUtf8) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xA9", true},          // e acute
        {"\xE2\x82\xAC", true},      // the euro sign
        {"\xF0\x9F\x8F\x83", true},  // a runner, beyond the first plane
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last
        {"\xE9", false},             // e acute in Windows-1252
        {"\xC3", false},             // cut short
        {"\xE2\x82", false},
        {"\x80", false},                  // a continuation alone
        {"\xC0\xAF", false},              // '/' in two bytes
        {"\xE0\x80\xAF", false},          // and in three
        {"\xED\xA0\x80", false},          // a surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},  // five bytes
        {"\xC3\x28", false},              // a lead byte before ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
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
    for (const auto& c : cases) EXPECT_EQ(Read(c.text, "runs.csv").read.Reason(), c.failure) << c.text;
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

// Whatever the floats, notes, kinds and dates, exporting and importing into an empty
// database gives back the same runs, as far as the views can show them (a time up to
// 99:59:59) and as far as a distance may be typed (up to 1000 miles). A run dated in the
// future, or faster than anyone runs, comes back too.
TEST(CsvExport, RoundTripGivesBackEveryRun) {
    const std::vector<TestRun> runs = {
        {"01/01/1000", 0.1f, 1, 0, ""},
        {"02/29/2024", 3.10685596f, 1500, 1, "Quotes \"and\", commas"},
        {"02/29/2024", 3.10685596f, 1500, 1, "Quotes \"and\", commas"},  // kept: a table may hold twins
        {"06/15/2024", 1e-7f, 359999, 0, "\xE4\xF6\xFC \x80 \x9F end\r\nnext line"},
        {"12/31/2024", 999.99994f, 86399, 1, std::string(254, 'x')},
        {"12/31/2999", 1000.0f, 60, 0, "kept"},
    };
    FillRuns(runs);
    const std::string csv = RunsCsv();
    ClearRuns();
    const SourceRuns read = Read(csv, "runs.csv");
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
