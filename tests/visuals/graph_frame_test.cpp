// DrawGraph's frame: layout quantities, the refusal of small windows, colours on the
// screen and the printer, markers, date labels and the clean-up of its drawing objects.
#include "graph_support.h"

namespace {

// Six runs on consecutive days whose paces all differ, so every graph draws its line.
std::vector<TestRun> SixRuns() {
    return {{"01/01/1994", 3, 1500}, {"01/02/1994", 4, 2100}, {"01/03/1994", 5, 2400},
            {"01/04/1994", 3, 1700}, {"01/05/1994", 6, 2900}, {"01/06/1994", 4, 1900}};
}

TEST(GraphFrame, LayoutFollowsTheDrawingSizeAndTheFont) {
    struct Case {
        int w, h;
        bool printer;
        int edge, lineWidth;
    } cases[] = {
        {800, 600, false, 5, 4}, {1920, 1080, false, 12, 9}, {640, 480, false, 4, 3},
        {300, 200, false, 2, 1}, {2040, 1650, true, 15, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Recording rec(c.w, c.h, c.printer);
        FillRuns(SixRuns());
        DrawGraph(rec.dc, c.w, c.h, 1, c.printer);
        auto plot = rec.Of("Rectangle");
        ASSERT_EQ(plot.size(), 1u);
        // leftMargin is ten characters, bottomBand three lines of the graph font.
        EXPECT_EQ(plot[0].args,
                  (std::vector<int>{10 * TEXT_WIDTH, c.edge, c.w - c.edge, c.h - 3 * TEXT_HEIGHT}));
        EXPECT_EQ(plot[0].penWidth, c.edge);
        auto line = rec.Of("LineTo");
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line[0].penWidth, c.lineWidth);
    }
}

TEST(GraphFrame, ScreenFontGrowsWithTheWindowWidth) {
    // Measured with the real graph font: its height is w / 40 pixels, so the left margin
    // of ten characters doubles when the window is twice as wide.
    int margins[2];
    for (int i = 0; i < 2; ++i) {
        int w = 800 * (i + 1);
        scripted::RecordingOptions options;
        options.width = w;
        options.height = 600;
        HDC dc = scripted::CreateRecordingDC(options);
        FillRuns(SixRuns());
        DrawGraph(dc, w, 600, 1, 0);
        auto plot = scripted::RecordedOf(dc, "Rectangle");
        ASSERT_EQ(plot.size(), 1u);
        margins[i] = plot[0].args[0];
        DeleteDC(dc);
    }
    FreeRunTable();
    lastRun = -1;
    EXPECT_EQ(margins[0], 120);  // a 20-pixel Courier New is 12 pixels wide
    EXPECT_EQ(margins[1], 240);
}

TEST(GraphFrame, FiveRunsOrFewerAreRefused) {
    std::vector<TestRun> twenty;
    for (int day = 1; day <= 20; ++day) twenty.push_back({DateOfDay(day), 3.0f + day % 4, 1500 + 10 * day});
    auto firstRuns = [&](int n) { return std::vector<TestRun>(twenty.begin(), twenty.begin() + n); };
    struct Case {
        const char* what;
        std::vector<TestRun> runs;
        ViewSettings view;
        bool refused;
    } cases[] = {
        {"five runs, whole table", firstRuns(5), {1, 1, 0}, true},
        {"six runs, whole table", firstRuns(6), {1, 1, 0}, false},
        {"window of five newest", twenty, {0, 5, 0}, true},
        {"window of six oldest", twenty, {0, 6, 1}, false},
        {"empty table", {}, {1, 1, 0}, true},
    };
    for (const Case& c : cases) {
        for (std::uint8_t kind : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << c.what << ", graph " << int(kind));
            Recording rec;
            FillRuns(c.runs, c.view);
            DrawGraph(rec.dc, 800, 600, kind, 0);
            const std::string message = "CANNOT DISPLAY GRAPH WITH FIVE RUNS OR LESS!";
            if (c.refused) {
                EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{message, {120, 570}}}));
                EXPECT_EQ(rec.Of("TextOut")[0].textColor, RGB(255, 255, 255));
                EXPECT_TRUE(rec.Of("Rectangle").empty());
                EXPECT_TRUE(rec.Of("LineTo").empty());
            } else {
                EXPECT_FALSE(rec.Drew(message));
                EXPECT_FALSE(rec.Of("Rectangle").empty());
            }
        }
    }
}

TEST(GraphFrame, UnknownGraphKindDrawsNothing) {
    for (std::uint8_t kind : {0, 5, 255}) {
        Recording rec;
        FillRuns(SixRuns());
        DrawGraph(rec.dc, 800, 600, kind, 0);
        EXPECT_TRUE(scripted::Recorded(rec.dc).empty()) << int(kind);
    }
}

TEST(GraphFrame, ScreenAndPrinterColours) {
    struct Case {
        bool printer;
        COLORREF ink;
        COLORREF plotColour;
        int plotHatch;
    } cases[] = {
        {false, RGB(255, 255, 255), RGB(128, 128, 128), HS_DIAGCROSS},
        {true, RGB(0, 0, 0), RGB(255, 255, 255), -1},
    };
    for (const Case& c : cases) {
        for (std::uint8_t kind : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << (c.printer ? "printer" : "screen") << ", graph " << int(kind));
            Recording rec(800, 600, c.printer);
            FillRuns(SixRuns());
            DrawGraph(rec.dc, 800, 600, kind, c.printer);
            auto plot = rec.Of("Rectangle");
            ASSERT_FALSE(plot.empty());
            EXPECT_EQ(plot[0].penColor, c.ink);
            EXPECT_EQ(plot[0].brushColor, c.plotColour);
            EXPECT_EQ(plot[0].brushHatch, c.plotHatch);
            for (const auto& text : rec.Of("TextOut")) EXPECT_EQ(text.textColor, c.ink) << text.text;
            // The graph's own line is red on both; the lapse graph's only line is the
            // middle line, in the frame's ink.
            auto lines = rec.Of("LineTo");
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().penColor, kind == 2 ? c.ink : RGB(255, 0, 0));
            if (kind == 2) {
                // The bars are dark red, outlined with the line pen.
                for (std::size_t i = 1; i < plot.size(); ++i) {
                    EXPECT_EQ(plot[i].brushColor, RGB(64, 0, 0));
                    EXPECT_EQ(plot[i].brushHatch, -1);
                    EXPECT_EQ(plot[i].penColor, RGB(255, 0, 0));
                }
            }
        }
    }
}

TEST(GraphFrame, CompetitionRunsGetACyanMarkerBox) {
    std::vector<TestRun> runs = SixRuns();
    runs[1].kind = 1;
    runs[4].kind = 1;
    for (std::uint8_t kind : {1, 3}) {
        SCOPED_TRACE(testing::Message() << "graph " << int(kind));
        Recording rec;
        FillRuns(runs);
        DrawGraph(rec.dc, 800, 600, kind, 0);
        auto lines = rec.Of("LineTo");
        auto markers = rec.Of("Ellipse");
        ASSERT_EQ(lines.size(), 6u);  // consecutive days: one point per run
        ASSERT_EQ(markers.size(), 2u);
        int at = 0;
        for (int run : {1, 4}) {
            int x = lines[run].args[0], y = lines[run].args[1];
            // Three lineWidths wide and high, its corner one lineWidth above and left.
            EXPECT_EQ(markers[at].args, (std::vector<int>{x - 4, y - 4, x + 8, y + 8}));
            EXPECT_EQ(markers[at].penColor, RGB(0, 255, 255));
            EXPECT_EQ(markers[at].penWidth, 4);
            EXPECT_EQ(markers[at].brushHatch, HS_DIAGCROSS);
            // The line goes on in red from the marked point.
            EXPECT_EQ(lines[run + 1].penColor, RGB(255, 0, 0));
            ++at;
        }
    }
}

TEST(GraphFrame, DateLabelsOfFirstMiddleAndLastRun) {
    // The middle label is the run at first + (last - first) / 2: with an even number of
    // runs, the earlier of the two in the middle.
    struct Case {
        const char* what;
        int runs;
        ViewSettings view;
        std::vector<std::string> dates;  // first, middle, last
    } cases[] = {
        {"seven runs", 7, {1, 1, 0}, {"01/01/1994", "01/04/1994", "01/07/1994"}},
        {"six runs", 6, {1, 1, 0}, {"01/01/1994", "01/03/1994", "01/06/1994"}},
        {"the last eight of nine", 9, {0, 8, 0}, {"01/02/1994", "01/05/1994", "01/09/1994"}},
    };
    for (const Case& c : cases)
        for (std::uint8_t kind : {1, 3}) {
            SCOPED_TRACE(testing::Message() << c.what << ", graph " << int(kind));
            std::vector<TestRun> runs;
            for (int day = 1; day <= c.runs; ++day)
                runs.push_back({DateOfDay(day), 3.0f + day % 3, 1500 + 60 * day});
            Recording rec;
            FillRuns(runs, c.view);
            DrawGraph(rec.dc, 800, 600, kind, 0);
            std::vector<Placed> dates;
            for (const auto& placed : rec.Texts())
                if (placed.second.second == 540 && placed.first.find('/') != std::string::npos)
                    dates.push_back(placed);
            EXPECT_EQ(dates,
                      (std::vector<Placed>{
                          {c.dates[0], {120, 540}}, {c.dates[1], {337, 540}}, {c.dates[2], {675, 540}}}));
        }
}

TEST(GraphFrame, DateLabelShowsOnlyWhatTheBlockHolds) {
    // A foreign file may store a short date, or ten characters and no NUL at all.
    std::vector<TestRun> runs = SixRuns();
    Recording rec;
    FillRuns(runs);
    HGLOBAL shortDate = BlockWith("1/6/94", DATE_BLOCK_SIZE);
    GlobalFree(RunTable[5].dateBlock);
    RunTable[5].dateBlock = shortDate;
    HGLOBAL full = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
    std::memcpy(GlobalLock(full), "01/01/1994X", DATE_BLOCK_SIZE);
    GlobalUnlock(full);
    GlobalFree(RunTable[0].dateBlock);
    RunTable[0].dateBlock = full;
    DrawGraph(rec.dc, 800, 600, 1, 0);
    EXPECT_TRUE(rec.Drew("01/01/1994"));
    EXPECT_TRUE(rec.Drew("1/6/94"));
}

TEST(GraphFrame, EveryDrawingObjectIsDeletedOnEveryPath) {
    std::vector<TestRun> flat(6, TestRun{"01/01/1994", 0, 1500});
    struct Case {
        const char* what;
        std::vector<TestRun> runs;
    } cases[] = {{"graph drawn", SixRuns()}, {"refused", {}}, {"flat line", flat}};
    for (const Case& c : cases) {
        for (int printer : {0, 1}) {
            for (std::uint8_t kind : {1, 2, 3}) {
                Recording rec(800, 600, printer);
                FillRuns(c.runs);
                int before = scripted::LiveGdiObjects();
                DrawGraph(rec.dc, 800, 600, kind, printer);
                EXPECT_EQ(scripted::LiveGdiObjects(), before) << c.what << ", graph " << int(kind);
            }
        }
    }
}

}  // namespace
