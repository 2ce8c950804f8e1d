// Pictures drawn headless, for flgtool render and the benchmarks: a device context over a
// picture of width x height pixels at 96 dots per inch, kept in memory and written as a
// PNG file, or drawn as vectors onto the one page of a PDF file of the same size. Without
// a Qt application (flgtool, benchmarks) one is started, offscreen unless the environment
// names a platform, so no display is needed.
#pragma once

#include "platform/wintypes.h"

// Starts Qt's GUI application for drawing without a display (fonts, pictures, PDF pages)
// when the process has none, for the rest of the process: on the offscreen platform unless
// the environment names another. FALSE when a Qt application without a GUI already runs.
// The targets below and the PDF printer call it; a benchmark calls it before drawing.
BOOL StartHeadlessDrawing();
// Ends the application StartHeadlessDrawing started, if it did, so that Qt and the
// libraries under it free what they hold; called once as the process ends, after every
// device context is deleted.
void EndHeadlessDrawing();

// A white picture in memory, reporting the screen's depth. nullptr for a size outside
// 1..16384 on either side.
HDC CreateImageTarget(int width, int height);
// A PDF page of that size; the file (path in the program's code page) appears only when
// the target is finished. nullptr when the file cannot be opened.
HDC CreatePdfTarget(LPCSTR path, int width, int height);
// Ends the drawing and deletes the device context. An image target is written as a PNG
// file to pngPath (nullptr writes nothing), a PDF target completes its file. TRUE when the
// file was written (or nothing was asked for).
BOOL FinishTarget(HDC dc, LPCSTR pngPath);
