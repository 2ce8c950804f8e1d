// flgtool render FILE --graph pace|lapse|distance [--size WxH] [--printer] -o OUT: the
// main window's picture of a database drawn headless by the same code that paints the
// window (the tiled background, then DrawGraph) into a PNG file, or into a PDF page drawn
// as vectors when OUT ends in ".pdf". --printer draws the printer form on white instead.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/shell.h"
#include "cli/load_file.h"
#include "cli/verbs.h"
#include "db/database.h"
#include "platform/gdi/render_target.h"
#include "platform/user/headless.h"
#include "visuals/background.h"
#include "visuals/graph.h"

namespace {

constexpr int MAX_SIDE = 16384;

struct Options {
    const char* file = nullptr;
    const char* out = nullptr;
    int graph = 0;  // currentGraph: 1 pace, 2 training lapse, 3 distance
    int width = 800, height = 600;
    bool printer = false;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: flgtool render FILE --graph pace|lapse|distance [--size WxH] [--printer] -o OUT\n");
    return 2;
}

int GraphOf(const char* word) {
    const char* names[] = {"pace", "lapse", "distance"};
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(word, names[i]) == 0) return i + 1;
    return 0;
}

bool ParseSide(const char* text, char** end, int* side) {
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    long value = std::strtol(text, end, 10);
    if (value < 1 || value > MAX_SIDE) return false;
    *side = static_cast<int>(value);
    return true;
}

bool ParseSize(const char* text, Options* o) {
    char* end = nullptr;
    if (!ParseSide(text, &end, &o->width) || (*end != 'x' && *end != 'X')) return false;
    return ParseSide(end + 1, &end, &o->height) && *end == '\0';
}

bool Parse(int argc, char** argv, Options* o) {
    if (argc < 2) return false;
    o->file = argv[1];
    for (int i = 2; i < argc; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "--printer") == 0) {
            o->printer = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (std::strcmp(option, "--graph") == 0) {
            o->graph = GraphOf(value);
            if (!o->graph) return false;
        } else if (std::strcmp(option, "--size") == 0) {
            if (!ParseSize(value, o)) return false;
        } else if (std::strcmp(option, "-o") == 0) {
            o->out = value;
        } else {
            return false;
        }
    }
    return o->graph && o->out;
}

bool EndsWithPdf(const char* path) {
    std::size_t n = std::strlen(path);
    if (n < 4) return false;
    std::string tail(path + n - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".pdf";
}

// Message boxes are only recorded headless; these show what was said since `from`.
void DropBackground() {
    if (backgroundBitmap) DeleteObject(backgroundBitmap);
    if (backgroundPalette) DeleteObject(backgroundPalette);
    backgroundBitmap = nullptr;
    backgroundPalette = nullptr;
}

}  // namespace

int RunRender(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, &o)) return Usage();
    SetHeadless(TRUE);
    if (!LoadHeadless(o.file)) return 1;

    HDC dc = EndsWithPdf(o.out) ? CreatePdfTarget(o.out, o.width, o.height)
                                : CreateImageTarget(o.width, o.height);
    if (!dc) {
        std::fprintf(stderr, "flgtool: cannot write %s\n", o.out);
        return 1;
    }

    // The screen form is the main window's paint: the 256-colour tiles over the whole
    // client area, then the graph. A tile that cannot be made is reported and left out,
    // as the window would leave it out.
    if (!o.printer) {
        const std::size_t shownBefore = HeadlessMessageCount();
        LoadDibWithPalette(nullptr, "BACKGROUND256");
        PrintMessagesSince(shownBefore);
        RECT all{0, 0, o.width, o.height};
        PaintBackground(dc, &all);
    }
    currentGraph = static_cast<std::uint8_t>(o.graph);
    DrawGraph(dc, o.width, o.height, currentGraph, o.printer ? 1 : 0);
    DropBackground();

    const bool pdf = EndsWithPdf(o.out);
    if (!FinishTarget(dc, pdf ? nullptr : o.out)) {
        std::fprintf(stderr, "flgtool: cannot write %s\n", o.out);
        return 1;
    }
    return 0;
}
