// The tiled background of the main window: choosing the tile for the display's depth and
// painting the tiles under the graph. The 256-colour tile's loader is in dib_loader.cpp.
#include "visuals/background.h"

#include "state/shell.h"

namespace {

int DisplayDepth(HDC dc) { return GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES); }

}  // namespace

void LoadBackground(HWND window) {
    HDC dc = GetDC(window);
    int depth = DisplayDepth(dc);
    ReleaseDC(window, dc);

    if (depth >= 8) {
        LoadDibWithPalette(window, "BACKGROUND256");
        return;
    }
    // The 16-colour and monochrome tiles need no palette; a tile that cannot be loaded
    // leaves the handle 0 and the window simply shows no tiles.
    if (depth == 4) backgroundBitmap = LoadBitmap(appInstance, "BACKGROUND16");
    if (depth == 1) backgroundBitmap = LoadBitmap(appInstance, "BACKGROUND2");
}

void PaintBackground(HDC dc, const RECT* update) {
    if (!backgroundBitmap || !update) return;

    int depth = DisplayDepth(dc);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previousBitmap = SelectObject(memory, backgroundBitmap);
    HPALETTE previousPalette = nullptr;
    if (depth >= 8) {
        previousPalette = SelectPalette(dc, backgroundPalette, FALSE);
        RealizePalette(dc);
    }

    BITMAP tile{};
    GetObject(backgroundBitmap, sizeof tile, &tile);
    int bw = tile.bmWidth;
    int bh = tile.bmHeight;
    // Only the grid cells that reach into the update rectangle are copied; the tiles stay
    // aligned on the client area's origin whatever part is being repainted.
    if (bw > 0 && bh > 0) {
        for (int row = update->top / bh; row < update->bottom / bh + 1; ++row)
            for (int column = update->left / bw; column < update->right / bw + 1; ++column)
                BitBlt(dc, column * bw, row * bh, bw, bh, memory, 0, 0, SRCCOPY);
    }

    if (depth >= 8 && previousPalette) SelectPalette(dc, previousPalette, FALSE);
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);
}
