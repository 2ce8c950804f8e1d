// A memory device context over a blank bitmap, for tests that look at the pixels drawn.
#pragma once

#include <QImage>

#include "platform/gdi/gdi_surface.h"
#include "platform/platform.h"

struct Canvas {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;

    Canvas(int width, int height, COLORREF fill) {
        BITMAPINFOHEADER h{};
        h.biSize = sizeof h;
        h.biWidth = width;
        h.biHeight = height;
        h.biPlanes = 1;
        h.biBitCount = 24;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBitmap(nullptr, &h, 0, nullptr, nullptr, DIB_RGB_COLORS);
        previous = SelectObject(dc, bitmap);
        Fill(0, 0, width, height, fill);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // Covers the box with one colour, pen and brush alike.
    void Fill(int left, int top, int right, int bottom, COLORREF color) {
        HPEN pen = CreatePen(PS_SOLID, 1, color);
        HBRUSH brush = CreateSolidBrush(color);
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        Rectangle(dc, left, top, right, bottom);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
    }
    QImage Image() const { return *layer::BitmapImage(bitmap); }
    COLORREF At(int x, int y) const {
        QRgb p = layer::BitmapImage(bitmap)->pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // The smallest box holding every pixel that is not the given colour.
    QRect InkBounds(COLORREF background) const {
        QImage image = Image();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                QRgb p = image.pixel(x, y);
                if (RGB(qRed(p), qGreen(p), qBlue(p)) != background) box |= QRect(x, y, 1, 1);
            }
        return box;
    }
};
