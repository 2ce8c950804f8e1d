// The 256-colour background tile: a device-independent bitmap resource read piecewise,
// turned into a logical palette built from its own colour table and a bitmap for the
// display.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "state/shell.h"
#include "values/result.h"
#include "visuals/background.h"

namespace {

// The reader's position, kept from one call to the next. It counts bytes as a 16-bit
// number, so a resource read this way is smaller than 64 KB; a read that would go past
// that comes up short instead of wrapping round to the start of the resource.
DWORD readPosition = 0;
constexpr DWORD READ_LIMIT = 0x10000;
// Set when the last read could not reach the resource at all (its message is shown), so
// that the loader stops without building anything from bytes it never got.
bool readFailed = false;

constexpr DWORD HEADER_BYTES = sizeof(BITMAPINFOHEADER);
constexpr WORD PIXEL_CHUNK = 32768;

// The zero-filled global blocks of one load, freed on every way out.
struct LoadBlocks {
    HGLOBAL info = NULL_HGLOBAL;
    HGLOBAL pixels = NULL_HGLOBAL;
    ~LoadBlocks() {
        for (HGLOBAL block : {info, pixels}) {
            if (block == NULL_HGLOBAL) continue;
            GlobalUnlock(block);
            GlobalFree(block);
        }
    }
};

// A new block of bytes, locked; NoMemory when there is no room for it.
Result<BYTE*> LockNew(HGLOBAL& block, DWORD bytes) {
    block = GlobalAlloc(GHND, bytes);
    BYTE* locked = block == NULL_HGLOBAL ? nullptr : static_cast<BYTE*>(GlobalLock(block));
    if (!locked) return Failure{FailureKind::NoMemory, "Bitmap failed"};
    return locked;
}

HPALETTE PaletteFromColourTable(const BYTE* table, DWORD colours) {
    std::vector<BYTE> bytes(offsetof(LOGPALETTE, palPalEntry) + colours * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(bytes.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = static_cast<WORD>(colours);
    auto* entries = reinterpret_cast<PALETTEENTRY*>(bytes.data() + offsetof(LOGPALETTE, palPalEntry));
    for (DWORD i = 0; i < colours; ++i) {
        // The colour table keeps each colour as blue, green, red, reserved.
        const BYTE* quad = table + 4 * i;
        entries[i] = PALETTEENTRY{quad[2], quad[1], quad[0], 0};
    }
    return CreatePalette(logical);
}

// Whether the pixel block holds every row the header describes, so that making the
// bitmap reads nothing beyond it.
bool RowsFitImage(const BITMAPINFOHEADER& header, std::int64_t imageBytes) {
    if (header.biWidth <= 0 || header.biHeight == 0) return false;
    std::int64_t rowBytes = ((std::int64_t{header.biWidth} * header.biBitCount + 31) / 32) * 4;
    std::int64_t rows = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    return rowBytes * rows <= imageBytes;
}

}  // namespace

UINT ReadResourceBytes(void* destination, WORD count, int restart, LPCSTR name) {
    if (restart) readPosition = 0;
    readFailed = true;

    // Every call finds, loads and frees the resource anew.
    HRSRC found = FindResource(appInstance, name, RT_BITMAP);
    if (!found) {
        ShowError("Error 1");
        return 0;
    }
    HGLOBAL loaded = LoadResource(appInstance, found);
    if (loaded == NULL_HGLOBAL) {
        ShowError("Error 2");
        return 0;
    }
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    if (!bytes) {
        FreeResource(loaded);
        ShowError("Error 3");
        return 0;
    }
    readFailed = false;

    DWORD size = std::min(SizeofResource(appInstance, found), READ_LIMIT);
    DWORD available = readPosition < size ? size - readPosition : 0;
    DWORD delivered = std::min<DWORD>(count, available);
    if (delivered > 0) std::memcpy(destination, bytes + readPosition, delivered);
    readPosition += delivered;

    UnlockResource(loaded);
    FreeResource(loaded);
    return delivered;
}

int LoadDibWithPalette(HWND window, LPCSTR name) {
    BITMAPINFOHEADER header{};
    UINT got = ReadResourceBytes(&header, HEADER_BYTES, 1, name);
    if (readFailed) return 0;
    if (got != HEADER_BYTES || header.biBitCount != 8) {
        ShowError("Not a 256 color bitmap");
        return 0;
    }
    if (header.biCompression != BI_RGB) {
        ShowError("Compressed images not accepted");
        return 0;
    }

    DWORD colours = header.biClrUsed != 0 ? header.biClrUsed : 256;
    // A colour table must come in one read of at most 65,535 bytes; a header asking for
    // more cannot be read, so it is refused before anything that size is allocated.
    if (colours > 0xFFFF / 4) {
        ShowError("Palette read error");
        return 0;
    }
    DWORD tableBytes = 4 * colours;

    LoadBlocks blocks;
    const Result<BYTE*> infoBlock = LockNew(blocks.info, HEADER_BYTES + tableBytes);
    if (!infoBlock) {
        ShowError(infoBlock.Reason().c_str());
        return 0;
    }
    BYTE* infoBytes = *infoBlock;
    auto* info = reinterpret_cast<BITMAPINFO*>(infoBytes);
    std::memcpy(infoBytes, &header, HEADER_BYTES);
    // The block holds a 40-byte header with the colour table right behind it, whatever
    // size the resource's header claims; the bitmap is made from the block, where the
    // colour table is found at the header's stated size, so that size must be the block's.
    info->bmiHeader.biSize = HEADER_BYTES;

    // Without a stated size the rows are taken padded to whole 32-bit words. The product
    // is worked out wide, so a header with absurd sides cannot wrap it round.
    std::int64_t imageBytes = header.biSizeImage;
    if (imageBytes == 0 && header.biWidth > 0) {
        std::int64_t rowBytes = ((std::int64_t{header.biWidth} * header.biBitCount + 31) / 32) * 4;
        std::int64_t rows = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
        imageBytes = rowBytes * rows;
        info->bmiHeader.biSizeImage = static_cast<DWORD>(std::min<std::int64_t>(imageBytes, 0xFFFFFFFF));
    }

    BYTE* table = infoBytes + HEADER_BYTES;
    got = ReadResourceBytes(table, static_cast<WORD>(tableBytes), 0, name);
    if (readFailed) return 0;
    if (got != tableBytes) {
        ShowError("Palette read error");
        return 0;
    }

    HPALETTE palette = PaletteFromColourTable(table, colours);

    // The pixel rows, in reads of 32 KB. Pixel data that the reader cannot deliver (a
    // short resource, or more than its 64 KB reach) ends the load without a message.
    auto dropPalette = [&] {
        if (palette) DeleteObject(palette);
        return 0;
    };
    if (imageBytes >= READ_LIMIT) return dropPalette();
    const Result<BYTE*> pixelBlock =
        LockNew(blocks.pixels, std::max<DWORD>(static_cast<DWORD>(imageBytes), 1));
    if (!pixelBlock) {
        ShowError(pixelBlock.Reason().c_str());
        return dropPalette();
    }
    BYTE* pixels = *pixelBlock;
    for (DWORD done = 0; done < imageBytes;) {
        DWORD left = static_cast<DWORD>(imageBytes) - done;
        WORD chunk = left > 32767 ? PIXEL_CHUNK : static_cast<WORD>(left);
        got = ReadResourceBytes(pixels + done, chunk, 0, name);
        if (readFailed || got < chunk) return dropPalette();
        done += chunk;
    }

    HDC dc = GetDC(window);
    HPALETTE previousPalette = nullptr;
    if (palette) {
        previousPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    HBITMAP bitmap = nullptr;
    if (RowsFitImage(header, imageBytes))
        bitmap = CreateDIBitmap(dc, &info->bmiHeader, CBM_INIT, pixels, info, DIB_RGB_COLORS);
    if (bitmap) {
        if (backgroundBitmap) DeleteObject(backgroundBitmap);
        backgroundBitmap = bitmap;
        if (backgroundPalette) DeleteObject(backgroundPalette);
        backgroundPalette = palette;
    } else {
        ShowError("Bitmap failed");
    }
    if (previousPalette) SelectPalette(dc, previousPalette, FALSE);
    ReleaseDC(window, dc);
    // The previous tile and palette stay when the new bitmap could not be made; the new
    // palette then belongs to nobody.
    if (!bitmap) dropPalette();

    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    InvalidateRect(window, nullptr, TRUE);
    return 0;
}
