// flgtool render draws the main window's picture of a real file headless, as PNG or PDF.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

// A database file as the program writes it: the header (view all), then one 277-byte
// record per run. Eight runs two days apart, the fourth a race.
std::string EightRuns() {
    std::string bytes = "FLG100";
    bytes += std::string("\x01\x00\x01\x00\x00\x00", 6);
    for (int i = 0; i < 8; ++i) {
        std::string record(277, '\0');
        record[0] = '*';
        char date[16];
        std::snprintf(date, sizeof date, "03/%02d/1994", 1 + 2 * i);
        std::memcpy(&record[1], date, 10);
        float miles = 3.0f + static_cast<float>(i % 3);
        std::int32_t seconds = 1500 + 420 * (i % 3) + 30 * i;
        std::int16_t kind = i == 3;
        std::memcpy(&record[12], &miles, 4);
        std::memcpy(&record[16], &seconds, 4);
        std::memcpy(&record[20], &kind, 2);
        bytes += record;
    }
    return bytes;
}

struct Result {
    int status;
    std::string err;
};

Result Render(const ScratchFolder& folder, const std::string& arguments) {
    const std::string command = std::string(FOOTLOG_BINARY_DIR) + "/flgtool render " + arguments +
                                " >/dev/null 2>" + (folder / "err");
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWhole(folder / "err")};
}

bool HasColour(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) return true;
    return false;
}

TEST(FlgtoolRender, DrawsEachGraphAsPng) {
    ScratchFolder folder;
    WriteWhole(folder / "runs.flg", EightRuns());
    struct Case {
        const char* arguments;
        int width, height;
        bool printer;
    } cases[] = {
        {"--graph pace", 800, 600, false},
        {"--graph lapse --size 640x480", 640, 480, false},
        {"--graph distance --printer --size 1000x500", 1000, 500, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Result r = Render(folder, folder / "runs.flg" + " " + c.arguments + " -o " + (folder / "out.png"));
        ASSERT_EQ(r.status, 0) << r.err;
        QImage image(QString::fromStdString(folder / "out.png"));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        // The red line (or the bars' red outline) is drawn; the screen form stands on the
        // dark tiles, the printer form on white paper with a black frame.
        EXPECT_TRUE(HasColour(image, qRgb(255, 0, 0)));
        EXPECT_EQ(image.pixel(0, 0) == qRgb(255, 255, 255), c.printer);
        if (c.printer) {
            EXPECT_TRUE(HasColour(image, qRgb(0, 0, 0)));
        } else {
            EXPECT_LT(QColor(image.pixel(c.width - 1, c.height - 1)).lightness(), 128);
        }
    }
}

TEST(FlgtoolRender, PdfIsOnePageOfVectors) {
    ScratchFolder folder;
    WriteWhole(folder / "runs.flg", EightRuns());
    for (const char* form : {"", " --printer"}) {
        SCOPED_TRACE(form);
        Result r =
            Render(folder, folder / "runs.flg" + " --graph pace" + form + " -o " + (folder / "out.PDF"));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string pdf = ReadWhole(folder / "out.PDF");
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        // 800 x 600 pixels at 96 dots per inch: a page of 600 x 450 points.
        EXPECT_NE(pdf.find("/MediaBox [0 0 600.000000 450.000000]"), std::string::npos);
        // Only the screen form's tiles are pictures; the graph itself is drawn as vectors.
        EXPECT_EQ(pdf.find("/Subtype /Image") != std::string::npos, std::string(form).empty());
    }
}

TEST(FlgtoolRender, RefusesWhatItCannotDo) {
    ScratchFolder folder;
    WriteWhole(folder / "runs.flg", EightRuns());
    WriteWhole(folder / "bad.flg", "not a database");
    struct Case {
        std::string arguments;
        int status;
        std::string err;
    } cases[] = {
        {folder / "missing.flg" + " --graph pace -o " + (folder / "a.png"), 1, "File does not exist.\n"},
        {folder / "runs.flg" + " --graph pie -o " + (folder / "a.png"), 2, ""},
        {folder / "runs.flg" + " --graph pace", 2, ""},
        {folder / "runs.flg" + " --graph pace --size 800 -o " + (folder / "a.png"), 2, ""},
        {folder / "runs.flg" + " --graph pace --size 0x600 -o " + (folder / "a.png"), 2, ""},
        {folder / "runs.flg" + " --graph pace -o " + (folder / "no/such/folder.png"), 1, ""},
        {folder / "bad.flg" + " --graph pace -o " + (folder / "a.png"), 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        Result r = Render(folder, c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
    }
    EXPECT_TRUE(ReadWhole(folder / "a.png").empty());
}

}  // namespace
