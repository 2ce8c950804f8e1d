// The pace graph: evenly spaced runs, their numbers along the top, the value labels of the
// whole table's paces, the flat line, and runs that have no pace.
#include "graph_support.h"

namespace {

TEST(PaceGraph, WindowRunNumbersAndLabels) {
    // 18 runs; the window holds the eight newest, table positions 11 to 18. The table's
    // fastest run (6 miles in 45 minutes, pace 7.5) lies before the window; the slowest
    // pace is 9 minutes a mile.
    std::vector<TestRun> runs;
    for (int day = 1; day <= 18; ++day) runs.push_back({DateOfDay(day), 3, day % 2 ? 1620 : 1500});
    runs[2] = {DateOfDay(3), 6, 2700};
    Recording rec;
    FillRuns(runs, {0, 8, 0});
    DrawGraph(rec.dc, 800, 600, 1, 0);

    // Eight points 675 / 7 pixels apart: the first on the plot's left side, the last on
    // its right side. Pace 9 lies at 5 + 356 * 1.5, pace 8 1/3 at 5 + trunc(356 * 0.8333).
    auto points = rec.LinePoints();
    ASSERT_EQ(points.size(), 8u);
    const int xs[8] = {120, 216, 312, 409, 505, 602, 698, 795};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(points[i].first, xs[i]) << i;
        EXPECT_EQ(points[i].second, (10 + i) % 2 ? 301 : 539) << i;
    }

    std::vector<Placed> numbers, labels;
    for (const auto& placed : rec.Texts()) {
        if (placed.second.second == 10) numbers.push_back(placed);
        if (placed.second.first == 10) labels.push_back(placed);
    }
    std::vector<Placed> expectedNumbers;
    for (int i = 1; i <= 6; ++i) expectedNumbers.push_back({std::to_string(11 + i), {xs[i], 10}});
    EXPECT_EQ(numbers, expectedNumbers);
    EXPECT_EQ(labels, (std::vector<Placed>{{"00:07:30", {10, 3}},
                                           {"00:07:52", {10, 133}},
                                           {"00:08:15", {10, 267}},
                                           {"00:08:37", {10, 401}},
                                           {"00:09:00", {10, 540}}}));
    EXPECT_TRUE(rec.Drew("Pace Graph"));
}

TEST(PaceGraph, EqualPacesAreAFlatLine) {
    struct Case {
        const char* what;
        std::vector<TestRun> runs;
    } cases[] = {
        {"same pace",
         {{"01/01/1994", 3, 1500},
          {"01/02/1994", 6, 3000},
          {"01/03/1994", 1, 500},
          {"01/04/1994", 3, 1500},
          {"01/05/1994", 2, 1000},
          {"01/06/1994", 4, 2000}}},
        {"no run has a distance",
         {{"01/01/1994", 0, 1500},
          {"01/02/1994", 0, 3000},
          {"01/03/1994", 0, 500},
          {"01/04/1994", 0, 1500},
          {"01/05/1994", -1, 1000},
          {"01/06/1994", 0, 2000}}},
    };
    for (const Case& c : cases) {
        Recording rec;
        FillRuns(c.runs);
        DrawGraph(rec.dc, 800, 600, 1, 0);
        EXPECT_EQ(rec.Of("Rectangle").size(), 1u) << c.what;
        EXPECT_EQ(rec.Texts(), (std::vector<Placed>{{"Graph is a flat line", {337, 570}}})) << c.what;
        EXPECT_TRUE(rec.Of("LineTo").empty()) << c.what;
    }
}

TEST(PaceGraph, RunWithoutDistanceLiesOnTheBottomOutsideTheScale) {
    // Runs of pace 9 and 7.5, and two runs a file may hold without a real distance: they
    // keep their places in the row, lie on the plot's bottom edge and leave the scale alone.
    Recording rec;
    FillRuns({{"01/01/1994", 3, 1620},
              {"01/02/1994", 3, 1350},
              {"01/03/1994", 0, 1500},
              {"01/04/1994", 3, 1620},
              {"01/05/1994", -2, 1350},
              {"01/06/1994", 3, 1350}});
    DrawGraph(rec.dc, 800, 600, 1, 0);
    EXPECT_EQ(rec.LinePoints(),
              (std::vector<Point>{{120, 539}, {255, 5}, {390, 540}, {525, 539}, {660, 540}, {795, 5}}));
    EXPECT_TRUE(rec.Drew("00:07:30"));
    EXPECT_TRUE(rec.Drew("00:09:00"));
    EXPECT_TRUE(rec.Drew("4"));
}

// A text's rectangle: the graph font has a fixed pitch, so a text is its length in
// characters wide and one character high.
struct TextBox {
    std::string text;
    int left, top, right, bottom;
};

std::vector<TextBox> TextBoxesAt(const std::vector<scripted::DrawCall>& texts, int y, int charW, int charH) {
    std::vector<TextBox> boxes;
    for (const auto& call : texts)
        if (call.args[1] == y)
            boxes.push_back({call.text, call.args[0], y,
                             call.args[0] + charW * static_cast<int>(call.text.size()), y + charH});
    return boxes;
}

// Whether two rectangles keep `room` between them side by side, or lie one above the other.
bool Apart(const TextBox& a, const TextBox& b, int room) {
    return a.right + room <= b.left || b.right + room <= a.left || a.bottom <= b.top || b.bottom <= a.top;
}

// The run numbers along the top of the plot: with a few runs every one, with many only as
// many as can be read. No two rectangles meet, every one lies inside the plot rectangle
// clear of its frame (a pen as wide as the edge), and the first and the last number that
// fit are always there; on the screen (800 x 600, characters 12 x 20, the plot from
// (120, 5) to (795, 540), numbers between 125 and 790) and on the printer (2040 x 1650, the
// printed graph's size on Letter at 300 dpi, characters 25 x 50: the plot from (250, 15)
// to (2025, 1500), numbers between 265 and 2010).
TEST(PaceGraph, RunNumbersAlongTheTopNeverOverlap) {
    struct Case {
        int runs;
        bool printer;
        const char* first;
        const char* last;   // the last number drawn
        std::size_t count;  // how many; 0 for fewer than one a run
    } cases[] = {
        // 6 and 15 runs: every number but the first and last run's, as always.
        {6, false, "2", "5", 4},
        {15, false, "2", "14", 13},
        {6, true, "2", "5", 4},
        {15, true, "2", "14", 13},
        // 30 runs 675 / 29 = 23.3 pixels apart: a number and its room need 24 or 36, so
        // some are left out. Run 29's number would start at trunc(120 + 28 x 23.28) = 771
        // and reach 795, into the frame: run 28's, at 748, is the last.
        {30, false, "2", "28", 0},
        // On paper 1775 / 29 = 61.2 apart: run 29's at 1963 would reach 2013, past the
        // frame's inner side at 2040 - 2 x 15 = 2010; run 28's is the last.
        {30, true, "2", "28", 0},
        // 1000 runs 675 / 999 = 0.676 pixels apart. The first number clear of the frame is
        // run 9's at trunc(120 + 8 x 0.676) = 125. Three characters reach 36 further, so the
        // last number inside 790 starts at 754 at most: run 940's, at
        // trunc(120 + 939 x 0.676) = 754; run 941's would start at 755.
        {1000, false, "9", "940", 0},
        // On paper 1775 / 999 = 1.777 apart: run 10's at trunc(250 + 9 x 1.777) = 265 is the
        // first; three characters 75 wide within 2010: run 949's at
        // trunc(250 + 948 x 1.777) = 1934 is the last, run 950's would start at 1936.
        {1000, true, "10", "949", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runs) + (c.printer ? " runs on paper" : " runs on the screen"));
        const int w = c.printer ? 2040 : 800, h = c.printer ? 1650 : 600;
        const int charW = c.printer ? 25 : 12, charH = c.printer ? 50 : 20;
        const int edge = (w + h) / 2 / 120, leftMargin = 10 * charW, bottom = h - 3 * charH;
        scripted::RecordingOptions options;
        options.width = w;
        options.height = h;
        options.printer = c.printer;
        options.textHeight = charH;
        options.textAveWidth = charW;
        HDC dc = scripted::CreateRecordingDC(options);
        std::vector<TestRun> runs;
        for (int i = 0; i < c.runs; ++i)
            runs.push_back({DateOfDay(i % 365 + 1), 3, 1500 + 60 * (i % 7), 0, ""});
        FillRuns(runs);
        DrawGraph(dc, w, h, 1, c.printer ? 1 : 0);
        const std::vector<TextBox> numbers =
            TextBoxesAt(scripted::RecordedOf(dc, "TextOut"), 2 * edge, charW, charH);
        DeleteDC(dc);
        FillRuns({});

        ASSERT_GE(numbers.size(), 2u);
        EXPECT_EQ(numbers.front().text, c.first);
        EXPECT_EQ(numbers.back().text, c.last);
        if (c.count)
            EXPECT_EQ(numbers.size(), c.count);
        else
            EXPECT_LT(numbers.size(), static_cast<std::size_t>(c.runs - 2));
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const TextBox& b = numbers[i];
            EXPECT_GE(b.left, leftMargin + edge / 2) << b.text;
            EXPECT_LE(b.right, w - edge - edge / 2) << b.text;
            EXPECT_GE(b.top, edge) << b.text;
            EXPECT_LE(b.bottom, bottom) << b.text;
            // A character's room between two numbers, or "22" and "23" read as "2223".
            for (std::size_t k = i + 1; k < numbers.size(); ++k)
                EXPECT_TRUE(Apart(b, numbers[k], charW)) << b.text << " and " << numbers[k].text;
        }
    }
}

// On paper every text of the graph keeps a character's room from every other beside it:
// the value labels from the first date and the run numbers, the dates from each other; and
// the markers of slow races on the first and last points, which reach down into the dates'
// row, push those dates aside. The values stay as computed: a table whose paces lie two
// seconds apart repeats them.
TEST(PaceGraph, PrintedLabelsKeepARoomApart) {
    const int w = 2040, h = 1650, charW = 25, charH = 50;
    const struct {
        const char* range;
        int span;  // seconds a mile from the fastest pace to the slowest
        std::vector<std::string> values;
    } cases[] = {
        // The middle, (5.55 + 5.5833335) x 30 in single precision, is 333.99997: 5:33.
        {"2 seconds", 2, {"00:05:33", "00:05:33", "00:05:33", "00:05:34", "00:05:35"}},
        {"2 minutes", 120, {"00:05:33", "00:06:03", "00:06:33", "00:07:03", "00:07:33"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        scripted::RecordingOptions options;
        options.width = w;
        options.height = h;
        options.printer = true;
        options.textHeight = charH;
        options.textAveWidth = charW;
        HDC dc = scripted::CreateRecordingDC(options);
        // One-mile runs: the slowest come first and last, both races; the fastest second.
        std::vector<TestRun> runs;
        for (int i = 0; i < 6; ++i)
            runs.push_back({DateOfDay(i + 1), 1,
                            333 + (i == 0 || i == 5 ? c.span
                                   : i == 1         ? 0
                                                    : c.span / 2),
                            0, ""});
        runs.front().kind = runs.back().kind = 1;
        FillRuns(runs);
        DrawGraph(dc, w, h, 1, 1);
        std::vector<TextBox> texts;
        for (const auto& call : scripted::RecordedOf(dc, "TextOut"))
            texts.push_back({call.text, call.args[0], call.args[1],
                             call.args[0] + charW * static_cast<int>(call.text.size()),
                             call.args[1] + charH});
        std::vector<TextBox> markers;
        for (const auto& call : scripted::RecordedOf(dc, "Ellipse"))
            markers.push_back({"marker", call.args[0] - call.penWidth, call.args[1] - call.penWidth,
                               call.args[2] + call.penWidth, call.args[3] + call.penWidth});
        DeleteDC(dc);
        FillRuns({});

        std::vector<std::string> values, dates;
        for (const TextBox& text : texts) {
            if (text.text.size() == 8 && text.text[2] == ':') values.push_back(text.text);
            if (text.text.find('/') != std::string::npos) dates.push_back(text.text);
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(dates, (std::vector<std::string>{"01/01/1994", "01/03/1994", "01/06/1994"}));
        ASSERT_EQ(markers.size(), 2u);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TextBox& a = texts[i];
            EXPECT_GE(a.left, 0) << a.text;
            EXPECT_LE(a.right, w) << a.text;
            for (std::size_t k = i + 1; k < texts.size(); ++k)
                EXPECT_TRUE(Apart(a, texts[k], charW)) << a.text << " and " << texts[k].text;
            if (a.text.find('/') == std::string::npos) continue;
            for (const TextBox& marker : markers)
                EXPECT_TRUE(Apart(a, marker, 0)) << a.text << " and a marker";
        }
    }
}

// In a narrow drawing the middle date under the plot would run into the first and the last:
// it is left out. At 800 x 600 all three show (see the distance graph's tests).
TEST(PaceGraph, TheMiddleDateGivesWayInANarrowDrawing) {
    Recording rec(400, 300);
    std::vector<TestRun> runs;
    for (int day = 1; day <= 9; ++day) runs.push_back({DateOfDay(day), 3, 1500 + 60 * day, 0, ""});
    FillRuns(runs);
    DrawGraph(rec.dc, 400, 300, 1, 0);
    // The band under the plot starts at 300 - 60: the first date at the plot's left side
    // (120, to 240), the last at 400 - 120 - 5 = 275; the middle one would start at 139.
    std::vector<Placed> dates;
    for (const auto& placed : rec.Texts())
        if (placed.second.second == 240 && placed.first.find('/') != std::string::npos)
            dates.push_back(placed);
    EXPECT_EQ(dates, (std::vector<Placed>{{"01/01/1994", {120, 240}}, {"01/09/1994", {275, 240}}}));
}

}  // namespace
