// Headless pictures: what is drawn into a picture DC is what its PNG file shows.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "platform/gdi_picture.h"
#include "platform/platform.h"
#include "platform/scripted_user.h"

TEST(GdiPicture, ThePngShowsWhatWasDrawn) {
    QTemporaryDir dir;
    std::string path = dir.filePath("graph.png").toStdString();
    int start = scripted::LiveGdiObjects();
    HDC dc = CreatePictureDC(120, 80);
    ASSERT_NE(dc, nullptr);
    // A picture DC reports its own size as the horizontal and vertical resolution.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 120);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 80);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(64, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen), oldBrush = SelectObject(dc, brush);
    // Shifts drawing 10 pixels right, so the rectangle from 0 to 50 covers device x from 10 to 60.
    SetViewportOrg(dc, 10, 0);
    Rectangle(dc, 0, 10, 50, 40);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    ASSERT_TRUE(SavePictureDC(dc, path.c_str()));
    DeleteDC(dc);
    // Saving and deleting leave the count at its start, with every created object gone.
    EXPECT_EQ(scripted::LiveGdiObjects(), start);

    QImage saved(QString::fromStdString(path));
    ASSERT_EQ(saved.size(), QSize(120, 80));
    // At (10,10) is the outline's top-left corner in the pen's red; (30,20) is inside, in the
    // brush colour.
    EXPECT_EQ(saved.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(saved.pixel(30, 20), qRgb(64, 0, 0));
    // The right edge is 50 plus the origin of 10, giving 60, and GDI excludes a rectangle's right
    // edge, so this pixel is untouched.
    EXPECT_EQ(saved.pixel(60, 20), qRgb(0, 0, 0)) << "right of the box, the picture starts black";
}

TEST(GdiPicture, RefusesWhatCannotBe) {
    // Zero, negative and oversized dimensions are all refused.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}, {8193, 10}, {10, 100000}})
        EXPECT_EQ(CreatePictureDC(w, h), nullptr) << w << "x" << h;
    HDC memory = CreateCompatibleDC(nullptr);
    // An ordinary memory DC is not a picture and cannot be saved.
    EXPECT_FALSE(SavePictureDC(memory, "/tmp/never.png")) << "not a picture";
    DeleteDC(memory);
    HDC dc = CreatePictureDC(4, 4);
    // An unwritable path or a null path fails the save, and the DC is still deleted afterwards.
    EXPECT_FALSE(SavePictureDC(dc, "/nonexistent-folder/x.png"));
    EXPECT_FALSE(SavePictureDC(dc, nullptr));
    DeleteDC(dc);
}
