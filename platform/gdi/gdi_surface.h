// Internal to the layer: what a device context draws on.
//
// A device context (HDC) is the layer's object that holds the drawing state the program
// sets (selected pen, brush, font, bitmap and palette, text colour, background mode,
// viewport origin, mapping mode, current position) and one Surface. The drawing calls of
// gdi.h work out device coordinates from that state (MM_TEXT: one unit is one pixel, plus
// the viewport origin), set the pen, brush, font and background on the surface's QPainter
// and draw. A surface only says what the device is and gives the painter:
//
//   surface               made by                          Painter()
//   window paint          layer::CreatePainterDC           the paint event's painter
//   memory bitmap         CreateCompatibleDC + bitmap      a painter on the bitmap's QImage
//   recording (tests)     scripted::CreateRecordingDC      none; Record() keeps every call
//   screen, measuring     layer::CreateScreenInfoDC        none: drawing goes nowhere
//   printer               the printing side, another file  a painter on QPrinter/QPdfWriter
//
// A new kind of device (the printer) is a subclass of Surface in its own file, made into
// a device context with CreateSurfaceDC; nothing here changes for it.
//
// Contract of the drawing calls towards the surface, in order:
//   1. Record(call) with the call's device coordinates and the state used to draw it;
//   2. Painter(): when it gives a painter, the call is drawn with it. The DC sets the pen,
//      brush, font and background mode before each call and draws in device pixels without
//      touching the painter's transform; antialiasing is off for lines and shapes.
// The painter must stay valid until the next call to a member of the surface.
#pragma once

#include <memory>
#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/layer.h"

class QImage;
class QPaintDevice;

namespace layer {

class Surface {
public:
    virtual ~Surface() = default;

    // ---- what GetDeviceCaps reports -----------------------------------------------------
    virtual int Width() const = 0;   // HORZRES: the drawing area (a printer's page) in pixels
    virtual int Height() const = 0;  // VERTRES
    virtual int BitsPixel() const { return ScreenBitsPixel(); }
    virtual int Planes() const { return ScreenPlanes(); }
    virtual int LogPixels() const { return 96; }  // LOGPIXELSX and LOGPIXELSY
    virtual bool IsPrinter() const { return false; }

    // ---- drawing --------------------------------------------------------------------------
    // The painter that draws on the device now, or nullptr when drawing goes nowhere (the
    // measuring screen DC, a printer outside a document).
    virtual QPainter* Painter() = 0;
    // Ends any painting that is under way, so that what was drawn can be read (a bitmap
    // about to be copied by BitBlt). The next Painter() may begin again.
    virtual void Flush() {}
    // Every drawing call and escape as it is made, in device coordinates; only the
    // recording surface keeps them.
    virtual void Record(const scripted::DrawCall& /*call*/) {}

    // ---- text -----------------------------------------------------------------------------
    // The character height in pixels of a font asked for with height 0, "the device's default
    // size": 12 points at the device's resolution unless the device says otherwise.
    virtual int DefaultFontPixels() const { return (LogPixels() * 12 + 36) / 72; }
    // Metrics that GetTextMetrics reports for any font instead of measuring it (a recording
    // printer pretending to be a given device); nullopt measures the real font.
    virtual std::optional<TEXTMETRIC> FixedMetrics() const { return std::nullopt; }
    // The device fonts are measured on (QFontMetrics(font, device)); nullptr: the screen.
    virtual QPaintDevice* MetricsDevice() const { return nullptr; }

    // ---- printing ---------------------------------------------------------------------------
    // Escape(dc, ...) is handed on unchanged (SETABORTPROC, STARTDOC, NEWFRAME, ENDDOC,
    // ABORTDOC). The result follows the classic rule: above 0 is success, 0 means the device
    // does not do it, below 0 is a failure. A printer begins its painter at STARTDOC and
    // starts a new page at NEWFRAME; the DC keeps its state across pages.
    virtual int Escape(HDC /*dc*/, int /*escape*/, int /*count*/, const void* /*input*/, void* /*output*/) {
        return 0;
    }
};

// Makes a device context over a surface; the DC owns it and destroys it in DeleteDC (a
// printer surface that is destroyed inside a document abandons the document).
HDC CreateSurfaceDC(std::unique_ptr<Surface> surface);
// The surface behind a device context, or nullptr for a bad handle.
Surface* SurfaceOf(HDC dc);

// A device context that draws into an image the caller owns and keeps alive until
// DeleteDC (a picture rendered headless: flgtool, benchmarks, tests). Its depth is that of
// the screen, its size that of the image.
HDC CreateImageDC(QImage* image);
// The picture of a bitmap object, up to date with everything drawn into it so far; nullptr
// for a handle that is not a bitmap. Valid until the bitmap is deleted.
const QImage* BitmapImage(HGDIOBJ bitmap);

}  // namespace layer
