// Fonts and text: "COURIER NEW" is Liberation Mono with its own metrics, heights follow the
// classic sign rule, and text sits by the top-left corner of its cell.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "gdi_canvas.h"

namespace {

HFONT CourierNew(int height, int weight = FW_NORMAL) {
    return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS, CLIP_MASK,
                      PROOF_QUALITY, FF_MODERN, "COURIER NEW");
}

struct WithFont {
    HDC dc;
    HFONT font;
    HGDIOBJ previous;
    WithFont(HDC dc, HFONT font) : dc(dc), font(font), previous(SelectObject(dc, font)) {}
    ~WithFont() {
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    TEXTMETRIC Metrics() const {
        TEXTMETRIC tm{};
        EXPECT_TRUE(GetTextMetrics(dc, &tm));
        return tm;
    }
};

}  // namespace

TEST(GdiText, CourierNewIsLiberationMono) {
    QFont asked("COURIER NEW");
    EXPECT_EQ(QFontInfo(asked).family(), "Liberation Mono");
}

// The layer may name another face than the one asked for (a missing face's installed twin,
// which the font configuration falls back to anyway), but only where Qt, asked for the face
// itself, ends up with the same face and draws the same pixels: for a missing face with a
// twin in any spelling, a missing face without one, and installed faces.
TEST(GdiText, AFaceDrawsAsQtDrawsTheFaceAskedFor) {
    const char* const faces[] = {"COURIER NEW",  "Courier New",     "courier new",
                                 "No Such Face", "Liberation Mono", "DejaVu Sans"};
    const QString text = QStringLiteral("Pace Graph 09/21/1995 00:06:45 Wj|");
    for (const char* face : faces) {
        for (int height : {-8, -20, -33}) {
            SCOPED_TRACE(std::string(face) + " " + std::to_string(height));
            HFONT handle = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEVICE_PRECIS,
                                      CLIP_MASK, PROOF_QUALITY, FF_MODERN, face);
            const std::optional<QFont> named = layer::ScreenFontOf(handle);
            DeleteObject(handle);
            ASSERT_TRUE(named.has_value());
            QFont asked = *named;
            asked.setFamily(QString::fromLatin1(face));
            EXPECT_EQ(QFontInfo(*named).family(), QFontInfo(asked).family());
            auto draw = [&](const QFont& font) {
                QImage image(-height * text.size(), -3 * height, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.setFont(font);
                painter.drawText(QPoint(2, -2 * height), text);
                return image;
            };
            EXPECT_TRUE(draw(*named) == draw(asked));
        }
    }
}

// The graph font at the sizes of a few windows and a printer page.
TEST(GdiText, GraphFontHasTheMetricsOfLiberationMono) {
    for (int w : {320, 640, 800, 1024, 1920, 2040}) {
        SCOPED_TRACE(w);
        HDC dc = layer::CreateScreenInfoDC();
        WithFont f(dc, CourierNew(-(w / 40)));
        TEXTMETRIC tm = f.Metrics();
        QFont mono("Liberation Mono");
        mono.setPixelSize(w / 40);
        QFontMetrics m(mono);
        EXPECT_EQ(tm.tmHeight, m.ascent() + m.descent());
        EXPECT_EQ(tm.tmAscent, m.ascent());
        EXPECT_EQ(tm.tmAveCharWidth, m.horizontalAdvance('x'));
        EXPECT_EQ(tm.tmAveCharWidth, m.horizontalAdvance('W')) << "fixed pitch";
        EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - w / 40);
        DeleteDC(dc);
    }
}

TEST(GdiText, HeightSignChoosesCharacterOrCellHeight) {
    HDC dc = layer::CreateScreenInfoDC();
    for (int size : {12, 20, 33}) {
        SCOPED_TRACE(size);
        TEXTMETRIC character, cell, bigger;
        {
            WithFont f(dc, CourierNew(-size));
            character = f.Metrics();
        }
        {
            WithFont f(dc, CourierNew(size));
            cell = f.Metrics();
        }
        {
            WithFont f(dc, CourierNew(size + 3));
            bigger = f.Metrics();
        }
        EXPECT_EQ(character.tmHeight - character.tmInternalLeading, size);
        EXPECT_LE(cell.tmHeight, size) << "a positive height is the whole cell";
        EXPECT_GE(cell.tmHeight, size - 2);
        EXPECT_GT(bigger.tmHeight, cell.tmHeight);
    }
    {
        WithFont f(dc, CourierNew(0));
        EXPECT_EQ(f.Metrics().tmHeight - f.Metrics().tmInternalLeading, 16) << "12 points at 96 dpi";
    }
    DeleteDC(dc);
}

TEST(GdiText, TextOutPlacesTheTopLeftCornerOfTheCell) {
    Canvas at00(200, 60, RGB(0, 0, 0));
    Canvas moved(200, 60, RGB(0, 0, 0));
    WithFont f0(at00.dc, CourierNew(-20));
    WithFont f1(moved.dc, CourierNew(-20));
    TEXTMETRIC tm = f0.Metrics();
    for (HDC dc : {at00.dc, moved.dc}) {
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
    }
    TextOut(at00.dc, 0, 0, "Mj|", 3);
    SetViewportOrg(moved.dc, 30, 5);
    TextOut(moved.dc, 7, 11, "Mj|", 3);

    QRect ink = at00.InkBounds(RGB(0, 0, 0));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(moved.InkBounds(RGB(0, 0, 0)), ink.translated(37, 16));
    EXPECT_TRUE(QRect(0, 0, 3 * tm.tmAveCharWidth, tm.tmHeight).contains(ink)) << "ink stays in the cells";
    EXPECT_LE(ink.top(), tm.tmInternalLeading + 2) << "tall glyphs reach the top of the cell";
    EXPECT_GE(ink.bottom(), tm.tmAscent) << "descenders go below the baseline";
}

TEST(GdiText, OpaqueTextFillsItsCellWithTheBackground) {
    Canvas c(100, 40, RGB(0, 0, 0));
    WithFont f(c.dc, CourierNew(-16));
    TEXTMETRIC tm = f.Metrics();
    SetTextColor(c.dc, RGB(255, 0, 0));
    TextOut(c.dc, 10, 10, "  ", 2);  // blanks: only the cell's background shows
    EXPECT_EQ(c.InkBounds(RGB(0, 0, 0)), QRect(10, 10, 2 * tm.tmAveCharWidth, tm.tmHeight));
    EXPECT_EQ(c.At(11, 11), RGB(255, 255, 255));
}

TEST(GdiText, DrawTextCentresOneLineInItsRectangle) {
    Canvas c(140, 100, RGB(0, 0, 0));
    TEXTMETRIC tm;
    GetTextMetrics(c.dc, &tm);
    // Opaque by default: the white cell itself shows, so its box can be measured exactly.
    RECT r{10, 10, 130, 90};
    const char* date = "03/05/1994";
    int height = DrawText(c.dc, date, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_EQ(height, tm.tmHeight);
    QRect cell = c.InkBounds(RGB(0, 0, 0));
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_EQ(cell.height(), tm.tmHeight);
    EXPECT_EQ(cell.top(), 10 + (80 - tm.tmHeight) / 2);
    EXPECT_LE(std::abs((cell.left() - 10) - (130 - cell.right() - 1)), 1) << "as much room left as right";

    Canvas clipped(140, 100, RGB(0, 0, 0));
    RECT small{20, 20, 40, 30};
    DrawText(clipped.dc, date, -1, &small, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_TRUE(QRect(20, 20, 20, 10).contains(clipped.InkBounds(RGB(0, 0, 0)))) << "cut to the rectangle";
}

// A text is drawn straight away the first time (in the graph font, a face without shaping
// tables, as its glyphs at their advances) and from its kept layout afterwards (larger
// than Qt's glyph cache takes, from its layout at once); both must give the same pixels, in
// the graph font at window and page sizes and in the system font, for the texts a graph
// writes and the rest of the code page.
TEST(GdiText, ATextDrawnAgainHasThePixelsOfItsFirstDrawing) {
    std::string letters;
    for (int c = 0x20; c < 0x100; ++c)
        if (c != 0x7f) letters.push_back(static_cast<char>(c));
    const std::vector<std::string> texts = {"37", "1", "08/31/1994", "7:05.00", "Pace Graph", letters};
    for (int height : {-8, -20, -26, -48, -64, -65, -75, 0}) {
        SCOPED_TRACE(height);
        for (const std::string& text : texts) {
            // The whole code page at the window's size and in the system font is enough.
            if (text == letters && height != -20 && height != 0) continue;
            SCOPED_TRACE(text);
            std::vector<QImage> drawings;
            for (int time = 0; time < 3; ++time) {
                const int advance = std::max(16, -height);
                Canvas c(static_cast<int>(text.size()) * advance + 20, 2 * advance + 20, RGB(255, 255, 255));
                HFONT font = height ? CourierNew(height) : nullptr;
                HGDIOBJ previous = font ? SelectObject(c.dc, font) : nullptr;
                SetBkMode(c.dc, TRANSPARENT);
                TextOut(c.dc, 5, 7, text.data(), static_cast<int>(text.size()));
                if (font) {
                    SelectObject(c.dc, previous);
                    DeleteObject(font);
                }
                drawings.push_back(c.Image());
            }
            QImage blank = drawings[0];
            blank.fill(Qt::white);
            EXPECT_FALSE(drawings[0] == blank) << "something is drawn";
            EXPECT_TRUE(drawings[1] == drawings[0]);
            EXPECT_TRUE(drawings[2] == drawings[0]);
        }
    }
}
